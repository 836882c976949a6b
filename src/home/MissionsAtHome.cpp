#include "home/MissionsAtHome.h"

#include "data/CoinManger.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeScene.h"
#include "home/HomeUiController.h"
#include "home/RankPanels.h"
#include "shop/ButtonMission.h"
#include "shop/LeaderboardPanel.h"
#include "shop/MissionManager.h"
#include "shop/MissionPanel.h"

namespace spindle {

namespace {

// The badge and the wiggling scroll on the home's mission button (its own
// icon gives way to the animated one).
void DecorateMissionButton(engine::Button* button) {
    if (!button) return;
    for (engine::Image* icon : button->gameObject()->GetComponentsInChildren<engine::Image>(true))
        if (icon->gameObject() != button->gameObject()) icon->gameObject()->SetActive(false);
    engine::GameObject* art = engine::UiFactory::CreateObject("Scroll", button->transform(), {10, 10});
    engine::UiFactory::Rect(art)->SetAnchoredPosition({0, 6});
    art->transform()->SetLocalScale(engine::Vector3(0.62f));
    auto* skeleton = art->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetUseCanvas(true);
    if (skeleton->LoadSkeleton("mission_button")) skeleton->SetAnimation("Idle", true);
    engine::Image* badge = engine::UiFactory::CreateIcon(button->transform(), "badge_dot", {56, 56});
    engine::UiFactory::Rect(badge)->Place({1, 1}, {0, 0}, {56, 56});
    badge->gameObject()->SetActive(false);
    auto* component = button->gameObject()->AddComponent<ButtonMission>();
    component->skeletonGraphic = skeleton;
    component->newCompleteMissionImg = badge->gameObject();
}

void Extend(const HomeScene::Parts& parts) {
    HomeUiController* home = parts.home;
    if (!home || !parts.canvas) return;
    MissionPanel* missions = MissionPanel::Build(parts.canvas);
    missions->coinTxt = home->CoinTxt();
    missions->coinManger = home->CoinManager();
    home->missionPanel = missions;
    LeaderboardPanel* board = LeaderboardPanel::Build(parts.canvas, 25);
    home->leaderboardPanel = board;
    engine::Ref<LeaderboardPanel> boardRef(board);
    home->onRankScorePosted = [boardRef] {
        if (boardRef) boardRef->HaveShowEffectRankInscreasing = true;
    };
    DecorateMissionButton(home->missionBtn.Get());
}

void ShowOffer() {
    if (HomeUiController* home = HomeUiController::Instance()) home->ShowOffer();
}

}  // namespace

void MissionsAtHome::Install() {
    HomeScene::AddExtension("missions", Extend);
    MissionManager::ShowOfferAction = ShowOffer;
    MissionManager::ShowShopAction = [] {
        if (HomeUiController* home = HomeUiController::Instance()) home->ShowShop();
    };
    // Continue after a rank-up: the rest of the return sequence comes first.
    LeaderboardPanel::ShowOfferAction = [] {
        if (HomeUiController* home = HomeUiController::Instance()) home->ShowOfferAfterSequence();
    };
    // The rank-up announcement hands its "done" over: it runs once, when the
    // leaderboard closes, whichever of its buttons closes it.
    RankUpPanel::ShowLeaderboardThen = [](std::function<void()> onClosed) {
        HomeUiController* home = HomeUiController::Instance();
        auto* board = home ? dynamic_cast<LeaderboardPanel*>(home->LeaderboardPanel()) : nullptr;
        if (!board) return false;
        board->actionWhenClickCloseBtn = std::move(onClosed);
        board->Show(true);
        return true;
    };
}

}  // namespace spindle
