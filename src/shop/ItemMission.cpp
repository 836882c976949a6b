#include "shop/ItemMission.h"

#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/Mission.h"
#include "shop/MissionCompleteAllDailyTask.h"
#include "shop/MissionEvents.h"
#include "shop/MissionManager.h"
#include "shop/MissionOnline.h"
#include "shop/MissionPanel.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
bool IsActive(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->ActiveSelf(); }
}  // namespace

Mission* ItemMission::GetMission() const {
    MissionManager* manager = MissionManager::Instance();
    if (!manager) return nullptr;
    const auto& list = manager->Missions(missionType);
    if (missionIndex < 0 || static_cast<size_t>(missionIndex) >= list.size()) return nullptr;
    return list[static_cast<size_t>(missionIndex)].get();
}

void ItemMission::Awake() {
    missionIndex = transform()->GetSiblingIndex();
    engine::Ref<ItemMission> self(this);
    if (findBtn)
        findBtn->onClick.Add([self] {
            if (self) self->OnClickFindBtn();
        });
    if (claimBtn)
        claimBtn->onClick.Add([self] {
            if (self) self->OnClickClaimBtn();
        });
}

void ItemMission::OnEnable() {
    Mission* m = GetMission();
    if (!m) return;
    bound_ = true;
    // Claimed achievements leave the list.
    if (missionType == MissionType::Achievement && m->IsRewardReceived()) {
        gameObject()->SetActive(false);
        return;
    }
    if (description) description->SetText(m->Description());
    if (rewardCoinTxt) rewardCoinTxt->SetText(NumberText::FormatInt(m->RewardCoin()));
    Show();
}

void ItemMission::Show() {
    Mission* m = GetMission();
    if (!m) return;
    SetActive(findBtn, false);
    SetActive(claimBtn, false);
    if (claimedObj) claimedObj->SetActive(false);
    float fill = 1.0f;
    if (m->IsRewardReceived()) {
        if (claimedObj) claimedObj->SetActive(true);
    } else if (!m->IsComplete()) {
        SetActive(findBtn, true);
        fill = m->GetProgress();
    } else {
        SetActive(claimBtn, true);
    }
    if (progressImg) progressImg->SetFillAmount(fill);
}

void ItemMission::Start() {
    // While the tutorial dims the screen the claim button draws above it.
    if (!Utility::IS_SHOWING_MISSION_TUTORIAL || !claimBtn) return;
    if (auto* canvas = claimBtn->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(true);
}

bool ItemMission::NeedsLiveRefresh() const {
    const Mission* m = GetMission();
    return m && (dynamic_cast<const MissionOnline*>(m) || dynamic_cast<const MissionCompleteAllDailyTask*>(m));
}

void ItemMission::Update() {
    if (!bound_ || IsActive(claimBtn) || (claimedObj && claimedObj->ActiveSelf())) return;
    if (NeedsLiveRefresh()) UpdateMissionStatusUI();
}

void ItemMission::UpdateMissionStatusUI() {
    Mission* m = GetMission();
    if (!m) return;
    if (m->IsRewardReceived()) {
        if (claimedObj) claimedObj->SetActive(true);
        SetActive(claimBtn, false);
    } else if (m->IsComplete()) {
        if (claimedObj) claimedObj->SetActive(false);
        SetActive(claimBtn, true);
    } else {
        if (claimedObj) claimedObj->SetActive(false);
        SetActive(claimBtn, false);
        SetActive(findBtn, true);
        if (progressImg) progressImg->SetFillAmount(m->GetProgress());
        return;
    }
    SetActive(findBtn, false);
    if (progressImg) progressImg->SetFillAmount(1.0f);
}

void ItemMission::OnClickFindBtn() {
    AudioManager::ButtonClick();
    Mission* m = GetMission();
    if (!m) return;
    const int n = missionIndex + 1;
    const MissionType type = missionType;
    const int index = missionIndex;
    if (MissionPanel* panel = MissionPanel::Instance()) {
        // The go action runs once the panel is out of the way.
        panel->Hide(true, [type, index] {
            const MissionManager* manager = MissionManager::Instance();
            if (manager && static_cast<size_t>(index) < manager->Missions(type).size())
                manager->Missions(type)[static_cast<size_t>(index)]->Find();
        });
    } else {
        m->Find();
    }
    MissionEvents::LogSelect(MissionEvents::ButtonId(type, n, "do"));
    MissionEvents::LogMission(type, n, "do");
}

void ItemMission::OnClickClaimBtn() {
    MissionManager* manager = MissionManager::Instance();
    Mission* m = GetMission();
    if (!manager || !m || !MissionManager::IsClaimable(*m)) return;
    const int paid = manager->Claim(*m);
    MissionPanel* panel = MissionPanel::Instance();
    if (panel) panel->ShowBalance();
    const engine::Vector3 from = findBtn ? findBtn->transform()->Position() : transform()->Position();
    ClaimReward();
    if (missionType == MissionType::Achievement) {
        engine::Ref<ItemMission> self(this);
        auto collapse = [self] {
            if (self) self->Collapse();
        };
        if (panel)
            panel->FlyCoins(from, collapse);
        else
            collapse();
    } else {
        if (panel) {
            panel->FlyCoins(from);
            panel->EndTutorial();
        }
    }
    const int n = missionIndex + 1;
    MissionEvents::LogSelect(MissionEvents::ButtonId(missionType, n, "claim"));
    MissionEvents::LogEarn("claim", missionType, paid);
    MissionEvents::LogMission(missionType, n, "claim");
}

void ItemMission::ClaimReward() {
    SetActive(claimBtn, false);
    if (claimedObj) claimedObj->SetActive(true);
    SetActive(findBtn, false);
    if (progressImg) progressImg->SetFillAmount(1.0f);
    if (Mission* m = GetMission(); m && !m->IsRewardReceived()) m->SetIsRewardReceived(true);
}

void ItemMission::Collapse() {
    if (gameObject()->ActiveInHierarchy()) StartRoutine(CollapseRoutine(), "Collapse");
}

engine::Routine ItemMission::CollapseRoutine() {
    engine::Ref<engine::RectTransform> rect(engine::UiFactory::Rect(this));
    const engine::Vector2 size = rect ? rect->SizeDelta() : engine::Vector2{};
    for (float t = 0; t < COLLAPSE_SECONDS && rect; t += engine::Time::DeltaTime()) {
        rect->SetSizeDelta({size.x, size.y * (1.0f - t / COLLAPSE_SECONDS)});
        co_await engine::NextFrame();
    }
    // Back to full height in case the row is shown again, then gone (which
    // also ends this routine).
    if (rect) rect->SetSizeDelta(size);
    gameObject()->SetActive(false);
}

}  // namespace spindle
