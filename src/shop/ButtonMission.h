#pragma once
// The home screen's mission button: a badge and a wiggling scroll while any
// mission waits to be claimed.
// Lifecycle: Update (follows MissionManager::HasCompleteMission every frame).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace spindle {

class ButtonMission : public engine::Component {
public:
    // Scene-set: the button's animation ("Appear" and "Idle") and the badge.
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    engine::Ref<engine::GameObject> newCompleteMissionImg;

    void SetAnimation(const std::string& name, bool isLoop);
    void Update() override;
};

}  // namespace spindle
