#pragma once
// The rewarded slot. The reward is granted only from the earned callback; the
// optional closed callback runs once when the advert is over (after any
// earned callback) or when it fails to show.
#include <functional>

#include "services/FullscreenAdSlot.h"

namespace spindle {

class RewardedAdSlot : public FullscreenAdSlot {
public:
    using Callback = std::function<void()>;
    RewardedAdSlot(AdNetworkManager* owner, std::string testUnitId);

    void RequestRewardAd(Callback onNoFillErrorOccurred = {});
    // False when no advert was ready (nothing shown, no callback).
    bool ShowRewardAd(Callback onRewardAdShown, Callback onRewardAdEarned, Callback onRewardAdClosed = {});

protected:
    void OnOpened() override;
    void OnClosed() override;
    void OnFailedToShow() override;
    void OnEarned() override;

private:
    void RunClosed();
    Callback rewardAdShown, rewardAdEarned, rewardAdClosed;
};

}  // namespace spindle
