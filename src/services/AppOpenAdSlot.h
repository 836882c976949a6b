#pragma once
// The app-open slot: shown at start-up and when the player comes back to the
// game. Its closed callback runs exactly once per show, as the interstitial's.
#include <functional>

#include "services/FullscreenAdSlot.h"

namespace spindle {

class AppOpenAdSlot : public FullscreenAdSlot {
public:
    using Callback = std::function<void()>;
    AppOpenAdSlot(AdNetworkManager* owner, std::string testUnitId);

    void RequestOpenAd();
    void ShowOpenAd(Callback onOpenAdClosed);
    bool IsShowingOpenAd() const { return isShowingOpenAd; }

protected:
    void OnOpened() override;
    void OnClosed() override;
    void OnFailedToShow() override;

private:
    void FinishShow();
    bool isShowingOpenAd = false;
    Callback openAdClosed;
};

}  // namespace spindle
