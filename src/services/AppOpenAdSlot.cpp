#include "services/AppOpenAdSlot.h"

#include "data/DataManager.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

AppOpenAdSlot::AppOpenAdSlot(AdNetworkManager* owner, std::string testUnitId)
    : FullscreenAdSlot(owner, platform::AdFormat::AppOpen, "app_open", std::move(testUnitId)) {}

void AppOpenAdSlot::RequestOpenAd() { Request({}); }

void AppOpenAdSlot::ShowOpenAd(Callback onOpenAdClosed) {
    const AdNetworkManager* net = owner_.Get();
    if (isShowingOpenAd) {
        // One is on screen: this caller goes on at once, the first keeps its callback.
        if (onOpenAdClosed) EventExecutor::ExecuteInUpdate(std::move(onOpenAdClosed));
        return;
    }
    openAdClosed = std::move(onOpenAdClosed);
    if (!net || !net->HasInitSucceeded()) return FinishShow();
    const float p = DataManager::PrevTimeShowOpenAd();
    if (p > 0 && Now() - p < AdsManager::TimeToShowOpenAdInMillis / 1000.0f) return FinishShow();
    if (!CanShow()) {
        RequestOpenAd();
        return FinishShow();
    }
    ShowLoadingPanel();
    isShowingOpenAd = true;  // from the show on, so a second caller cannot stack another
    ShowHeld();
}

void AppOpenAdSlot::FinishShow() {
    Callback closed = std::move(openAdClosed);
    openAdClosed = nullptr;
    if (closed) EventExecutor::ExecuteInUpdate(std::move(closed));
}

void AppOpenAdSlot::OnOpened() { isShowingOpenAd = true; }

void AppOpenAdSlot::OnClosed() {
    DataManager::SetPrevTimeShowOpenAd(Now());
    isShowingOpenAd = false;
    RequestOpenAd();
    FinishShow();
    HideLoadingPanel();
}

void AppOpenAdSlot::OnFailedToShow() {
    isShowingOpenAd = false;
    RequestOpenAd();
    HideLoadingPanel();
    FinishShow();
}

}  // namespace spindle
