#pragma once
// The interstitial slot. A caller continues only from its closed callback, so
// that callback runs exactly once per show: after the advert closes, when the
// interval or a missing advert means none is shown, and when the advert fails
// to show.
#include <functional>

#include "services/FullscreenAdSlot.h"

namespace spindle {

class InterstitialAdSlot : public FullscreenAdSlot {
public:
    using Callback = std::function<void()>;
    InterstitialAdSlot(AdNetworkManager* owner, std::string testUnitId);

    void RequestInterAd(Callback onNoFillErrorOccurred = {});
    void ShowInterAd(Callback onInterAdShown, Callback onInterAdClosed);

protected:
    void OnOpened() override;
    void OnClosed() override;
    void OnFailedToShow() override;

private:
    void FinishShow();
    Callback interAdShown, interAdClosed;
};

}  // namespace spindle
