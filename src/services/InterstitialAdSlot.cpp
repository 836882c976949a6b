#include "services/InterstitialAdSlot.h"

#include "data/DataManager.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

InterstitialAdSlot::InterstitialAdSlot(AdNetworkManager* owner, std::string testUnitId)
    : FullscreenAdSlot(owner, platform::AdFormat::Interstitial, "interstitial", std::move(testUnitId)) {}

void InterstitialAdSlot::RequestInterAd(Callback onNoFillErrorOccurred) { Request(std::move(onNoFillErrorOccurred)); }

void InterstitialAdSlot::ShowInterAd(Callback onInterAdShown, Callback onInterAdClosed) {
    // A later call replaces the callbacks of one still waiting.
    interAdShown = std::move(onInterAdShown);
    interAdClosed = std::move(onInterAdClosed);
    const AdNetworkManager* net = owner_.Get();
    if (!net || !net->HasInitSucceeded()) return FinishShow();
    const float p = DataManager::PrevTimeShowInterAd();
    if (p > 0 && Now() - p < AdsManager::TimeToShowInterAdInMillis / 1000.0f) return FinishShow();
    if (!CanShow()) {
        RequestInterAd();
        return FinishShow();
    }
    ShowLoadingPanel();
    AdsManager::IsShowingFullscreenAd = true;
    ShowHeld();
}

void InterstitialAdSlot::FinishShow() {
    interAdShown = nullptr;
    // Taken out first: the callback runs once even if the advert also reports a close.
    Callback closed = std::move(interAdClosed);
    interAdClosed = nullptr;
    if (closed) EventExecutor::ExecuteInUpdate(std::move(closed));
}

void InterstitialAdSlot::OnOpened() {
    if (interAdShown) interAdShown();
    interAdShown = nullptr;
}

void InterstitialAdSlot::OnClosed() {
    DataManager::SetPrevTimeShowInterAd(Now());
    RequestInterAd();
    HideLoadingPanel();
    FinishShow();
}

void InterstitialAdSlot::OnFailedToShow() {
    RequestInterAd();
    AdsManager::IsShowingFullscreenAd = false;
    HideLoadingPanel();
    FinishShow();
}

}  // namespace spindle
