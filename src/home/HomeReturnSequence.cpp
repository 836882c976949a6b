// The home's start routine: what happens once the scene is up, and the
// return sequence after a level.
#include <functional>
#include <memory>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "home/HomeUiController.h"
#include "home/OfferPanel.h"
#include "platform/device/Permissions.h"
#include "platform/games/GamesService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/WorkshopDecor.h"

namespace spindle {

namespace {
constexpr int kTipCoins = 6;
constexpr float kLeaveDistance = 5.0f;
constexpr float kLeaveSeconds = 0.75f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void HomeUiController::Start() { StartRoutine(StartSequence(), "HomeStart"); }

engine::Routine HomeUiController::RequestNotificationPermission() {
    co_await engine::NextFrame();
    auto& permissions = platform::Permissions::Get();
    if (!permissions.HasUserAuthorizedPermission(NOTIFICATION_PERMISSION))
        permissions.RequestUserPermission(NOTIFICATION_PERMISSION, [](bool) {});
}

engine::Routine HomeUiController::StartSequence() {
    sequenceRunning_ = true;
    StartRoutine(RequestNotificationPermission(), "NotificationPermission");
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->RequestRewardAd();
        ads->RequestNativeAd();
        ads->HideAllBannerAds();
        ads->ShowCollapsibleBannerAd();
    }
    if (workshopDecor) workshopDecor->InitDecoration();

    const bool fromResults =
        Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL || Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL ||
        Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL || Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL;
    if (fromResults) {
        co_await RankUp();
        std::function<bool()> noPanel = [this] { return !AnyPanelShowing(); };
        co_await engine::Until(noPanel);
    }
    if (Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL) {
        Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL = false;
        ShowOffer();
    } else if (Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL || Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL) {
        Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = false;
        Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL = false;
        co_await CustomerReaction();
    } else if (Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL) {
        // The collection clears the flag when it closes.
        EnableCollection(true);
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView, {{"screen_name", std::string("home")}});
    sequenceRunning_ = false;
    if (offerAfterSequence_) {
        offerAfterSequence_ = false;
        const bool ordering = offerPanel && offerPanel->Showing();
        const bool collection = collectionPanelObj && collectionPanelObj->ActiveSelf();
        if (!ordering && !collection) ShowOffer();
    }
}

void HomeUiController::ShowOfferAfterSequence() {
    if (sequenceRunning_)
        offerAfterSequence_ = true;
    else
        ShowOffer();
}

engine::Routine HomeUiController::RankUp() {
    const int rank = RankJustReached(PrefManager::CurrentLevel());
    if (rank < 0) co_return;
    if (Utility::IS_LOGGED_IN_GAMES_SERVICE) {
        auto& games = platform::GamesService::Get();
        const std::string achievement = GamesServiceIds::ACHIEVEMENT_IDS[static_cast<size_t>(rank)];
        games.ReportProgress(achievement, 100.0, [achievement](bool ok) {
            if (ok) AnalyticsManager::LogEvent("tarn_unlock_achievement", {{"achievement_id", achievement}});
        });
        const int score = PrefManager::GetCurrentRankIndex();
        engine::Ref<HomeUiController> self(this);
        games.ReportScore(score, GamesServiceIds::leaderboard_rankleaderboard, [self, score](bool ok) {
            if (!ok) return;
            if (HomeUiController* h = self.Get(); h && h->onRankScorePosted) h->onRankScorePosted();
            AnalyticsManager::LogEvent("tarn_post_score",
                                       {{"leaderboard_id", std::string(GamesServiceIds::leaderboard_rankleaderboard)},
                                        {"leaderboard_score", static_cast<int64_t>(score)}});
        });
    }
    if (!showRankUp) co_return;
    auto confirmed = std::make_shared<bool>(false);
    showRankUp([confirmed] { *confirmed = true; });
    std::function<bool()> done = [confirmed] { return *confirmed; };
    co_await engine::Until(done);
}

engine::Routine HomeUiController::CustomerReaction() {
    SetActive(bottomNavObj, false);
    SetNativeAdVisible(false);
    const size_t index = static_cast<size_t>(Utility::CUR_NPC_OFFER_INDEX);
    engine::SkeletonAnimation* npc = index < npcOfferList.size() ? npcOfferList[index].Get() : nullptr;
    if (npcContainerObj) npcContainerObj->SetActive(true);
    for (auto& other : npcOfferList)
        if (other) other->gameObject()->SetActive(other.Get() == npc);
    if (npc) npc->SetAnimation(Utility::IS_HAPPY_NPC ? "funny" : "angry", true);
    co_await engine::Seconds(1.0f);
    co_await Tip();
    if (!npc) {
        SetActive(bottomNavObj, true);
        SetNativeAdVisible(true);
        ShowTutorials();
        SetActive(npcContainerObj, false);
        co_return;
    }
    engine::Transform* t = npc->transform();
    const engine::Vector3 home = t->LocalPosition();
    auto left = std::make_shared<bool>(false);
    engine::Tweens::LocalMoveX(t, home.x - kLeaveDistance, kLeaveSeconds)->OnComplete([left] { *left = true; });
    std::function<bool()> gone = [left] { return *left; };
    co_await engine::Until(gone);
    SetActive(bottomNavObj, true);
    SetNativeAdVisible(true);
    ShowTutorials();
    SetActive(npcContainerObj, false);
    t->SetLocalPosition(home);
}

engine::Routine HomeUiController::Tip() {
    if (!Utility::ShouldReceiveTip) {
        co_await engine::Seconds(1.0f);
        co_return;
    }
    Utility::ShouldReceiveTip = false;
    PrefManager::SetCoinTip(TipAfter(PrefManager::CoinTip(), Utility::CurRewardCoin));
    auto arrived = std::make_shared<bool>(false);
    const engine::Vector3 target = tipCoinTarget ? tipCoinTarget->Position() : engine::Vector3(0);
    if (tipCoinManager)
        tipCoinManager->Animate(tipCoinStart, target, kTipCoins, [arrived] { *arrived = true; });
    else
        *arrived = true;
    co_await engine::Seconds(0.05f);
    if (tipSkeletonAnim) tipSkeletonAnim->SetAnimation("shake", true);
    std::function<bool()> landed = [arrived] { return *arrived; };
    co_await engine::Until(landed);
    UpdateJarFill();
    co_await engine::Seconds(0.25f);
    if (tipSkeletonAnim) tipSkeletonAnim->SetAnimation("idle", true);
    co_await engine::Seconds(0.5f);
}

}  // namespace spindle
