#include "shop/ButtonMission.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "shop/MissionManager.h"

namespace spindle {

void ButtonMission::SetAnimation(const std::string& name, bool isLoop) {
    if (engine::SkeletonAnimation* s = skeletonGraphic.Get()) s->SetAnimation(name, isLoop);
}

void ButtonMission::Update() {
    const MissionManager* manager = MissionManager::Instance();
    engine::GameObject* badge = newCompleteMissionImg.Get();
    if (!manager || !badge) return;
    const bool waiting = manager->HasCompleteMission();
    if (waiting && !badge->ActiveSelf()) {
        badge->SetActive(true);
        SetAnimation("Appear", true);
    } else if (!waiting && badge->ActiveSelf()) {
        badge->SetActive(false);
        SetAnimation("Idle", true);
    }
}

}  // namespace spindle
