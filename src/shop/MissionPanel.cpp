#include "shop/MissionPanel.h"

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ItemMission.h"
#include "shop/MissionEvents.h"
#include "shop/MissionManager.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void MissionPanel::Awake() {
    instance_ = this;
    PrefManager::SetIsDoneMissionTutorial(true);
    engine::Ref<MissionPanel> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& b, void (MissionPanel::*fn)(), bool click) {
        if (!b) return;
        b->onClick.Add([self, fn, click] {
            if (click) AudioManager::ButtonClick();
            if (self) (self.Get()->*fn)();
        });
    };
    bind(closeBtn, &MissionPanel::OnClickCloseBtn, false);
    bind(inactiveDailyQuestTitleBtn, &MissionPanel::ActiveDailyQuestTab, true);
    bind(inactiveAchievementTitleBtn, &MissionPanel::ActiveAchievementTab, true);
    bind(completeAllBtn, &MissionPanel::OnClickCompleteAllBtn, false);
    SetActive(tutorial, Utility::IS_SHOWING_MISSION_TUTORIAL);
}

void MissionPanel::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void MissionPanel::OnEnable() {
    ShowHidable::OnEnable();
    MissionEvents::LogScreenView();
}

void MissionPanel::Start() { ActiveDailyQuestTab(); }

void MissionPanel::Update() { UpdateCompleteAllBtnState(); }

void MissionPanel::ActiveDailyQuestTab() {
    SetActive(activeDailyQuestTitleBtn, true);
    SetActive(inactiveAchievementTitleBtn, true);
    SetActive(inactiveDailyQuestTitleBtn, false);
    SetActive(activeAchievementTitleBtn, false);
    SetActive(dailyQuestContentObj, true);
    SetActive(achievementContentObj, false);
}

void MissionPanel::ActiveAchievementTab() {
    SetActive(activeDailyQuestTitleBtn, false);
    SetActive(inactiveAchievementTitleBtn, false);
    SetActive(inactiveDailyQuestTitleBtn, true);
    SetActive(activeAchievementTitleBtn, true);
    SetActive(dailyQuestContentObj, false);
    SetActive(achievementContentObj, true);
}

bool MissionPanel::IsDailyTabShown() const {
    return activeDailyQuestTitleBtn && activeDailyQuestTitleBtn->gameObject()->ActiveSelf();
}

void MissionPanel::OnClickCloseBtn() {
    AudioManager::ButtonClick();
    Hide(true);
}

void MissionPanel::UpdateCompleteAllBtnState() {
    if (!completeAllBtn) return;
    const MissionManager* manager = MissionManager::Instance();
    bool any = false;
    if (manager)
        for (const auto& m : manager->Missions(ShownTab())) any = any || MissionManager::IsClaimable(*m);
    if (completeAllBtn->Interactable() == any) return;
    completeAllBtn->SetInteractable(any);
    if (auto* image = completeAllBtn->GetComponent<engine::Image>())
        if (const auto& sprite = any ? activeCompleteAllSprite : inactiveCompleteAllSprite) image->SetSprite(sprite);
}

void MissionPanel::OnClickCompleteAllBtn() {
    AudioManager::ButtonClick();
    MissionManager* manager = MissionManager::Instance();
    if (!manager) return;
    const MissionType type = ShownTab();
    engine::GameObject* container =
        (type == MissionType::Daily ? itemDailyMissionContainerObj : itemAchievementContainerObj).Get();
    std::vector<int> claimed;
    // Coins and claims are stored together; the rows follow.
    const int total = manager->ClaimAll(type, &claimed);
    if (total <= 0) return;
    for (int i : claimed) {
        if (container && static_cast<size_t>(i) < container->transform()->ChildCount())
            if (auto* row = container->transform()
                                ->GetChild(static_cast<size_t>(i))
                                ->gameObject()
                                ->GetComponent<ItemMission>()) {
                row->ClaimReward();
                if (type == MissionType::Achievement) row->gameObject()->SetActive(false);
            }
        MissionEvents::LogSelect(MissionEvents::ButtonId(type, i + 1, "claim"));
        MissionEvents::LogMission(type, i + 1, "claim");
    }
    ShowBalance();
    FlyCoins(completeAllBtn ? completeAllBtn->transform()->Position() : engine::Vector3{});
    MissionEvents::LogSelect(MissionEvents::CompleteAllId(type));
    MissionEvents::LogEarn("complete_all", type, total);
}

void MissionPanel::ShowBalance() const {
    if (coinTxt) coinTxt->SetText(NumberText::FormatInt(PrefManager::Coin()));
}

void MissionPanel::FlyCoins(const engine::Vector3& from, std::function<void()> onComplete) const {
    CoinManger* coins = coinManger.Get();
    engine::Transform* target = coinTarget ? coinTarget.Get() : coinTxt ? coinTxt->transform() : nullptr;
    if (!coins || !target) {
        if (onComplete) onComplete();
        return;
    }
    coins->Animate(from, target->Position(), FLYING_COINS, std::move(onComplete));
}

void MissionPanel::EndTutorial() {
    if (!Utility::IS_SHOWING_MISSION_TUTORIAL) return;
    Utility::IS_SHOWING_MISSION_TUTORIAL = false;
    SetActive(tutorial, false);
    MissionEvents::LogTutorialComplete();
}

}  // namespace spindle
