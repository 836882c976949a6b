#include "services/AdsManager.h"

#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/app/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/AnalyticsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

using platform::AdNetwork;

namespace {
float Now() { return engine::Time::RealtimeSinceStartup(); }
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

void AdsManager::OnInit() {
    isFirstEnter = true;
    // The first interstitial and app-open advert of a run are never held back.
    DataManager::SetPrevTimeShowInterAd(-1);
    DataManager::SetPrevTimeShowOpenAd(-1);
    EventExecutor::Initialize();
    adNetworkManager = gameObject()->AddComponent<AdNetworkManager>();
    engine::Ref<AdsManager> self(this);
    pauseToken_ = engine::AppLifecycle::OnPause().Add([self](bool paused) {
        if (AdsManager* s = self.Get(); s && !paused) s->OnAppResumed();
    });
    // A desktop window has no background: focus lost for a while stands for it.
    focusToken_ = engine::AppLifecycle::OnFocus().Add([self](bool focused) {
        AdsManager* s = self.Get();
        if (!s) return;
        if (!focused) {
            s->focusLostAt_ = Now();
            return;
        }
        const bool away = s->focusLostAt_ >= 0 && Now() - s->focusLostAt_ >= FOCUS_AWAY_SECONDS;
        s->focusLostAt_ = -1;
        if (away) s->OnAppResumed();
    });
}

void AdsManager::OnDestroy() {
    engine::AppLifecycle::OnPause().Remove(pauseToken_);
    engine::AppLifecycle::OnFocus().Remove(focusToken_);
}

bool AdsManager::TutorialsDone() const { return ignoreTutorialsGate || DataManager::HasTutorialsDone(); }

void AdsManager::InitSdk(bool hasUserConsent) {
    hasAdSdkInitialized = true;
    hasUserConsent_ = hasUserConsent;
    PassConsent(hasUserConsent);
    engine::Ref<AdsManager> self(this);
    if (AdNetworkManager* net = Network())
        net->InitSdk([self] {
            if (AdsManager* s = self.Get()) s->RequestAdsFirstTime();
        });
}

void AdsManager::PassConsent(bool c) {
    hasUserConsent_ = c;
    auto& net = AdNetwork::Get();
    net.SetMediationConsent("network_1", "do_not_sell", "true");
    net.SetMediationConsent("network_2", "consent", Bool(c));
    net.SetMediationConsent("network_2", "do_not_sell", "true");
    net.SetMediationConsent("network_3", "consent_status", Bool(c));
    net.SetMediationConsent("network_4", "gdpr_consent", Bool(c));
    net.SetMediationConsent("network_5", "gdpr.consent", Bool(c));
}

// Interstitials are not requested here; ShowInterAd asks for one when it finds none ready. Apart
// from the rewarded request, each of these does nothing until the tutorials are done.
void AdsManager::RequestAdsFirstTime() {
    RequestOpenAd();
    RequestBannerAd();
    RequestCollapsibleBannerAd();
    RequestNativeAd();
    RequestRewardAd();
}

bool AdsManager::HasAdSdkInitSucceeded() const { return Network() && Network()->HasInitSucceeded(); }

// ---- banners ----

void AdsManager::RequestBannerAd() {
    if (TutorialsDone() && Network()) Network()->BannerAd()->RequestBannerAd();
}
void AdsManager::ShowBannerAd(AdPosition position) {
    if (TutorialsDone() && Network()) Network()->BannerAd()->ShowBannerAd(position);
}
void AdsManager::HideBannerAd() {
    if (TutorialsDone() && Network()) Network()->BannerAd()->HideBannerAd();
}
bool AdsManager::HasBannerLoaded() const { return Network() && Network()->BannerAd()->HasBannerAdLoaded(); }
bool AdsManager::IsBannerAdShowing() const { return Network() && Network()->BannerAd()->IsShowing(); }

void AdsManager::RequestMediumBannerAd() {
    if (TutorialsDone() && Network()) Network()->MediumBannerAd()->RequestBannerAd(platform::AdSize::MediumBanner());
}
void AdsManager::ShowMediumBannerAd(AdPosition position) {
    if (TutorialsDone() && Network()) Network()->MediumBannerAd()->ShowBannerAd(position);
}
void AdsManager::HideMediumBannerAd() {
    if (TutorialsDone() && Network()) Network()->MediumBannerAd()->HideBannerAd();
}
bool AdsManager::HasMediumBannerLoaded() const { return Network() && Network()->MediumBannerAd()->HasBannerAdLoaded(); }
bool AdsManager::IsMediumBannerShowing() const { return Network() && Network()->MediumBannerAd()->IsShowing(); }

void AdsManager::RequestCollapsibleBannerAd() {
    if (TutorialsDone() && Network()) Network()->CollapsibleBannerAd()->RequestCollapsibleBannerAd();
}
void AdsManager::ShowCollapsibleBannerAd() {
    if (!TutorialsDone() || !Network()) return;
    engine::Ref<AdsManager> self(this);
    Network()->CollapsibleBannerAd()->ShowCollapsibleBannerAd([self] {
        AdsManager* s = self.Get();
        if (!s || !s->Network() || !s->Network()->CollapsibleBannerAd()->IsCollapsible()) return;
        s->HideCollapsibleBannerAd();
        s->ShowBannerAd(AdPosition::Bottom);
    });
}
void AdsManager::HideCollapsibleBannerAd() {
    if (TutorialsDone() && Network()) Network()->CollapsibleBannerAd()->HideCollapsibleBannerAd();
}
bool AdsManager::HasCollapsibleBannerAdLoaded() const {
    return Network() && Network()->CollapsibleBannerAd()->HasLoaded();
}
bool AdsManager::IsCollapsibleBannerAdShowing() const {
    return Network() && Network()->CollapsibleBannerAd()->IsShowing();
}
void AdsManager::HideAllBannerAds() {
    HideBannerAd();
    HideCollapsibleBannerAd();
    HideMediumBannerAd();
}

// ---- full-screen ----

void AdsManager::RequestOpenAd() {
    if (TutorialsDone() && Network()) Network()->OpenAd()->RequestOpenAd();
}
bool AdsManager::CanShowOpenAd() const { return !TutorialsDone() || (Network() && Network()->OpenAd()->CanShow()); }

void AdsManager::ShowOpenAd(Callback onOpenAdClosed) {
    if (!TutorialsDone() || !Network()) {
        if (onOpenAdClosed) onOpenAdClosed();
        return;
    }
    Network()->OpenAd()->ShowOpenAd(std::move(onOpenAdClosed));
}

void AdsManager::RequestInterAd() {
    if (TutorialsDone() && Network()) Network()->InterAd()->RequestInterAd();
}
bool AdsManager::CanShowInterAd() const { return Network() && Network()->InterAd()->CanShow(); }

void AdsManager::ShowInterAd(Callback onInterAdShown, Callback onInterAdClosed) {
    if (!TutorialsDone() || !Network()) {
        if (onInterAdClosed) onInterAdClosed();
        return;
    }
    Network()->InterAd()->ShowInterAd(std::move(onInterAdShown), std::move(onInterAdClosed));
}

void AdsManager::RequestRewardAd() {
    if (Network()) Network()->RewardAd()->RequestRewardAd();
}

bool AdsManager::CanShowRewardAd() const { return Network() && Network()->RewardAd()->CanShow(); }

void AdsManager::ShowRewardAd(Callback onRewardAdShown, Callback onRewardAdEarned, Callback onRewardAdClosed) {
    if (HasAdSdkInitSucceeded() &&
        Network()->RewardAd()->ShowRewardAd(std::move(onRewardAdShown), std::move(onRewardAdEarned), onRewardAdClosed))
        return;
    if (HasAdSdkInitSucceeded()) RequestRewardAd();
    if (ShowToast) ShowToast("Ad is not available at the moment");
    if (onRewardAdClosed) onRewardAdClosed();
}

// ---- native ----

void AdsManager::RequestNativeAd() {
    if (TutorialsDone() && Network()) Network()->NativeAd()->RequestNativeAd();
}
bool AdsManager::CanShowNativeAd() const { return Network() && Network()->NativeAd()->CanShowNativeAd(); }

void AdsManager::ShowNativeAd(engine::Image* icon, engine::Image* adChoices, engine::Image* background,
                              engine::Text* headline, engine::Text* advertiser, engine::Text* callToAction) {
    if (TutorialsDone() && Network())
        Network()->NativeAd()->ShowNativeAd(icon, adChoices, background, headline, advertiser, callToAction);
}

// ---- analytics ----

void AdsManager::LogAdRevenueEvent(double micros, const std::string& adFormat, const std::string& adUnit,
                                   const std::string& adSource) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::AdRevenueSdk,
                               {{"ad_platform", std::string(AdNetwork::PlatformName())},
                                {"ad_source", adSource},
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

// ---- lifecycle ----

void AdsManager::OnAppResumed() {
    if (isFirstEnter) {
        isFirstEnter = false;
        return;
    }
    if (engine::SceneManager::GetActiveScene().buildIndex == 0) return;
    if (IsShowingFullscreenAd) {
        IsShowingFullscreenAd = false;
        return;
    }
    if (Utility::IsRatingApp) {
        Utility::IsRatingApp = false;
        return;
    }
    ShowOpenAd(nullptr);
}

void AdsManager::Update() {
    // The platform reports no resume at launch; the start counts as the first.
    isFirstEnter = false;
    // F9 on a desktop stands in for the phone losing or regaining its network.
    if (engine::Input::GetKeyDown(engine::KeyF9)) AdNetwork::Get().SetOnline(!AdNetwork::Get().Online());
    // Connection watch.
    if (AdNetwork::Get().Online()) {
        if (!HasInternet) {
            HasInternet = true;
            if (hasAdSdkInitialized && !HasAdSdkInitSucceeded()) InitSdk(DataManager::HasUserConsent());
        }
    } else {
        HasInternet = false;
        if (ShowOfflinePanel) ShowOfflinePanel();  // reopens it if the player closed it
    }
}

}  // namespace spindle
