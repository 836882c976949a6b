#include "services/RewardedAdSlot.h"

#include "services/AdsManager.h"

namespace spindle {

RewardedAdSlot::RewardedAdSlot(AdNetworkManager* owner, std::string testUnitId)
    : FullscreenAdSlot(owner, platform::AdFormat::Rewarded, "rewarded_video", std::move(testUnitId)) {}

void RewardedAdSlot::RequestRewardAd(Callback onNoFillErrorOccurred) { Request(std::move(onNoFillErrorOccurred)); }

bool RewardedAdSlot::ShowRewardAd(Callback onRewardAdShown, Callback onRewardAdEarned, Callback onRewardAdClosed) {
    if (!CanShow()) return false;
    rewardAdShown = std::move(onRewardAdShown);
    rewardAdEarned = std::move(onRewardAdEarned);
    rewardAdClosed = std::move(onRewardAdClosed);
    AdsManager::IsShowingFullscreenAd = true;
    return ShowHeld();
}

void RewardedAdSlot::OnOpened() {
    if (Callback shown = std::move(rewardAdShown)) shown();
    rewardAdShown = nullptr;
}

void RewardedAdSlot::OnEarned() {
    // Once per show, whatever the network reports.
    Callback earned = std::move(rewardAdEarned);
    rewardAdEarned = nullptr;
    if (earned) earned();
}

void RewardedAdSlot::OnClosed() {
    rewardAdEarned = nullptr;  // closed early: no reward
    RequestRewardAd();
    RunClosed();
}

void RewardedAdSlot::OnFailedToShow() {
    rewardAdShown = rewardAdEarned = nullptr;
    RequestRewardAd();
    AdsManager::IsShowingFullscreenAd = false;
    RunClosed();
}

void RewardedAdSlot::RunClosed() {
    Callback closed = std::move(rewardAdClosed);
    rewardAdClosed = nullptr;
    if (closed) closed();
}

}  // namespace spindle
