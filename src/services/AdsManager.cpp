#include "services/AdsManager.h"

#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

using platform::AdFormat;
using platform::AdNetwork;

namespace {
constexpr float kRetryAfterFailure = 10.0f;
constexpr const char* kPlatform = "local_ads";
float Now() { return engine::Time::RealtimeSinceStartup(); }
int Index(AdFormat f) { return static_cast<int>(f); }
// Caller callbacks always reach the main thread through the executor.
void Queue(const AdsManager::Callback& cb) {
    if (cb) EventExecutor::ExecuteInUpdate(cb);
}
}  // namespace

void AdsManager::OnInit() {
    isFirstEnter = true;
    // The first interstitial and app-open advert of a run are never held back.
    DataManager::SetPrevTimeShowInterAd(-1);
    DataManager::SetPrevTimeShowOpenAd(-1);
    for (auto& f : failedAt_) f = -1;
    EventExecutor::Initialize();
}

bool AdsManager::TutorialsDone() const { return DataManager::HasTutorialsDone(); }

void AdsManager::InitSdk(bool hasUserConsent) {
    hasAdSdkInitialized = true;
    hasUserConsent_ = hasUserConsent;
    engine::Ref<AdsManager> self(this);
    AdNetwork::Get().Start([self](bool ok) {
        if (!ok) return;
        EventExecutor::ExecuteInUpdate([self] {
            if (auto* s = self.Get()) s->RequestAdsFirstTime();
        });
    });
}

void AdsManager::RequestAdsFirstTime() {
    RequestOpenAd();
    RequestBannerAd();
    RequestCollapsibleBannerAd();
    RequestNativeAd();
    RequestRewardAd();
}

bool AdsManager::HasAdSdkInitSucceeded() const { return AdNetwork::Get().Started(); }

void AdsManager::Load(AdFormat format, const char* word) {
    auto& net = AdNetwork::Get();
    const int i = Index(format);
    if (!HasInternet || !net.Started() || requesting_[i] || net.IsReady(format)) return;
    if (failedAt_[i] > 0 && Now() - failedAt_[i] < kRetryAfterFailure) return;
    requesting_[i] = true;
    engine::Ref<AdsManager> self(this);
    const std::string formatWord = word;
    net.Load(format, [self, i, formatWord](bool ok, int code, const std::string& message) {
        EventExecutor::ExecuteInUpdate([self, i, ok, code, message, formatWord] {
            AdsManager* s = self.Get();
            if (!s) return;
            s->requesting_[i] = false;
            if (ok) return;
            s->failedAt_[i] = Now();
            s->LogAdsLoadFailEvent(kPlatform, formatWord, "", code, message);
        });
    });
}

void AdsManager::RequestBannerAd() {
    if (TutorialsDone()) Load(AdFormat::Banner, "banner");
}
void AdsManager::ShowBannerAd(AdPosition) {
    if (TutorialsDone() && HasBannerLoaded()) bannerShowing_ = true;
}
void AdsManager::HideBannerAd() {
    if (TutorialsDone()) bannerShowing_ = false;
}
bool AdsManager::HasBannerLoaded() const { return AdNetwork::Get().IsReady(AdFormat::Banner); }
void AdsManager::RequestMediumBannerAd() {
    if (TutorialsDone()) Load(AdFormat::MediumBanner, "banner");
}
void AdsManager::ShowMediumBannerAd(AdPosition) {
    if (TutorialsDone() && HasMediumBannerLoaded()) mediumShowing_ = true;
}
void AdsManager::HideMediumBannerAd() {
    if (TutorialsDone()) mediumShowing_ = false;
}
bool AdsManager::HasMediumBannerLoaded() const { return AdNetwork::Get().IsReady(AdFormat::MediumBanner); }
void AdsManager::RequestCollapsibleBannerAd() {
    if (TutorialsDone()) Load(AdFormat::CollapsibleBanner, "collapsible_banner");
}
void AdsManager::ShowCollapsibleBannerAd() {
    if (TutorialsDone() && AdNetwork::Get().IsReady(AdFormat::CollapsibleBanner)) collapsibleShowing_ = true;
}
bool AdsManager::HasCollapsibleBannerAdLoaded() const { return AdNetwork::Get().IsReady(AdFormat::CollapsibleBanner); }
void AdsManager::HideCollapsibleBannerAd() {
    if (TutorialsDone()) collapsibleShowing_ = false;
}
void AdsManager::HideAllBannerAds() {
    HideBannerAd();
    HideCollapsibleBannerAd();
    HideMediumBannerAd();
}

void AdsManager::RequestOpenAd() {
    if (TutorialsDone()) Load(AdFormat::AppOpen, "app_open");
}
bool AdsManager::CanShowOpenAd() const { return !TutorialsDone() || AdNetwork::Get().IsReady(AdFormat::AppOpen); }

void AdsManager::ShowOpenAd(Callback onOpenAdClosed) {
    if (!TutorialsDone()) {
        if (onOpenAdClosed) onOpenAdClosed();
        return;
    }
    const float p = DataManager::PrevTimeShowOpenAd();
    if (!HasAdSdkInitSucceeded() || (p > 0 && Now() - p < TimeToShowOpenAdInMillis / 1000.0f) ||
        !AdNetwork::Get().IsReady(AdFormat::AppOpen)) {
        if (HasAdSdkInitSucceeded() && !AdNetwork::Get().IsReady(AdFormat::AppOpen)) RequestOpenAd();
        Queue(onOpenAdClosed);
        return;
    }
    engine::Ref<AdsManager> self(this);
    platform::AdShowEvents ev;
    ev.closed = [self, onOpenAdClosed] {
        EventExecutor::ExecuteInUpdate([self, onOpenAdClosed] {
            DataManager::SetPrevTimeShowOpenAd(Now());
            if (auto* s = self.Get()) s->RequestOpenAd();
            if (onOpenAdClosed) onOpenAdClosed();
        });
    };
    IsShowingFullscreenAd = true;
    AdNetwork::Get().Show(AdFormat::AppOpen, ev);
}

void AdsManager::RequestInterAd() {
    if (TutorialsDone()) Load(AdFormat::Interstitial, "interstitial");
}

void AdsManager::ShowInterAd(Callback onInterAdShown, Callback onInterAdClosed) {
    if (!TutorialsDone()) {
        if (onInterAdClosed) onInterAdClosed();
        return;
    }
    if (!HasAdSdkInitSucceeded()) {
        Queue(onInterAdClosed);
        return;
    }
    const float p = DataManager::PrevTimeShowInterAd();
    if (p > 0 && Now() - p < TimeToShowInterAdInMillis / 1000.0f) {
        Queue(onInterAdClosed);
        return;
    }
    if (!AdNetwork::Get().IsReady(AdFormat::Interstitial)) {
        RequestInterAd();
        Queue(onInterAdClosed);
        return;
    }
    engine::Ref<AdsManager> self(this);
    platform::AdShowEvents ev;
    ev.opened = [onInterAdShown] { Queue(onInterAdShown); };
    ev.paid = [self](long long micros) {
        EventExecutor::ExecuteInUpdate([self, micros] {
            if (auto* s = self.Get()) s->LogAdRevenueEvent(static_cast<double>(micros), "interstitial", "");
        });
    };
    ev.closed = [self, onInterAdClosed] {
        EventExecutor::ExecuteInUpdate([self, onInterAdClosed] {
            DataManager::SetPrevTimeShowInterAd(Now());
            if (auto* s = self.Get()) s->RequestInterAd();
            if (onInterAdClosed) onInterAdClosed();
        });
    };
    IsShowingFullscreenAd = true;
    AdNetwork::Get().Show(AdFormat::Interstitial, ev);
}

void AdsManager::RequestRewardAd() { Load(AdFormat::Rewarded, "rewarded_video"); }

bool AdsManager::CanShowRewardAd() const { return AdNetwork::Get().IsReady(AdFormat::Rewarded); }

void AdsManager::ShowRewardAd(Callback onRewardAdShown, Callback onRewardAdEarned, Callback onRewardAdClosed) {
    if (!HasAdSdkInitSucceeded() || !CanShowRewardAd()) {
        if (HasAdSdkInitSucceeded()) RequestRewardAd();
        if (ShowToast) ShowToast("Ad is not available at the moment");
        if (onRewardAdClosed) onRewardAdClosed();
        return;
    }
    engine::Ref<AdsManager> self(this);
    platform::AdShowEvents ev;
    ev.opened = [onRewardAdShown] { Queue(onRewardAdShown); };
    ev.earned = [onRewardAdEarned] { Queue(onRewardAdEarned); };
    ev.paid = [self](long long micros) {
        EventExecutor::ExecuteInUpdate([self, micros] {
            if (auto* s = self.Get()) s->LogAdRevenueEvent(static_cast<double>(micros), "rewarded_video", "");
        });
    };
    // Queued after the earned callback, which the network reports first.
    ev.closed = [self, onRewardAdClosed] {
        EventExecutor::ExecuteInUpdate([self, onRewardAdClosed] {
            if (auto* s = self.Get()) s->RequestRewardAd();
            if (onRewardAdClosed) onRewardAdClosed();
        });
    };
    IsShowingFullscreenAd = true;
    if (!AdNetwork::Get().Show(AdFormat::Rewarded, ev)) {
        IsShowingFullscreenAd = false;
        Queue(onRewardAdClosed);
    }
}

void AdsManager::RequestNativeAd() {
    if (TutorialsDone()) Load(AdFormat::Native, "native");
}
bool AdsManager::CanShowNativeAd() const { return AdNetwork::Get().IsReady(AdFormat::Native); }

void AdsManager::ShowNativeAd(engine::Image*, engine::Image*, engine::Image*, engine::Text* headline, engine::Text*,
                              engine::Text* callToAction) {
    if (!TutorialsDone() || !CanShowNativeAd()) return;
    if (headline) headline->SetText("Spindle Pro Tools");
    if (callToAction) callToAction->SetText("Install");
}

void AdsManager::LogAdRevenueEvent(double micros, const std::string& adFormat, const std::string& adUnit) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::AdRevenueSdk,
                               {{"ad_platform", std::string(kPlatform)},
                                {"ad_source", std::string(AdNetwork::SourceName())},
                                {"ad_format", adFormat},
                                {"ad_unit_name", adUnit},
                                {"value", micros / 1000000.0},
                                {"currency", std::string("USD")},
                                {"level", static_cast<int64_t>(PrefManager::CurrentLevel())},
                                {"level_mode", std::string()}});
}

void AdsManager::LogAdsLoadFailEvent(const std::string& adPlatform, const std::string& adFormat,
                                     const std::string& adKey, int errorCode, const std::string& errorMessage) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::AdsLoadFail,
                               {{"ad_platform", adPlatform},
                                {"ad_format", adFormat},
                                {"ad_key", adKey},
                                {"error_code", static_cast<int64_t>(errorCode)},
                                {"error_message", errorMessage}});
}

void AdsManager::Update() {
    // F9 on a desktop stands in for the phone losing or regaining its network.
    if (engine::Input::GetKeyDown(engine::KeyF9)) AdNetwork::Get().SetOnline(!AdNetwork::Get().Online());
    // Connection watch.
    if (AdNetwork::Get().Online()) {
        if (!HasInternet) {
            HasInternet = true;
            if (hasAdSdkInitialized && !HasAdSdkInitSucceeded()) InitSdk(hasUserConsent_);
        }
    } else {
        HasInternet = false;
        if (ShowOfflinePanel) ShowOfflinePanel();  // reopens it if the player closed it
    }
}

}  // namespace spindle
