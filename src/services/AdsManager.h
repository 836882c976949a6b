#pragma once
// The one entry point through which the game asks for adverts. Callers of an
// interstitial or app-open advert always continue from the closed callback,
// which runs exactly once per call: after the advert, at once when none is
// shown, and when one fails to show. A rewarded caller grants the reward only
// in the earned callback. Every callback reaches the caller on the main
// thread. Banners, interstitials, app-open and native adverts stay off until
// the player has done the shop, hilt and mission tutorials.
// Lifecycle: Awake (Singleton: adds the network manager, listens to the app's
// trips to the background), Update (connection watch), OnDestroy.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdNetworkManager.h"
#include "ui/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace spindle {

using platform::AdPosition;

class AdsManager : public Singleton<AdsManager> {
public:
    using Callback = std::function<void()>;
    // A window that loses focus for at least this long counts as leaving the game.
    static constexpr float FOCUS_AWAY_SECONDS = 3.0f;

    static inline bool HasInternet = true;
    static inline bool IsShowingFullscreenAd = false;
    static inline bool ShouldShowNativeAd = true;
    static inline float TimeToShowInterAdInMillis = 60000;
    static inline float TimeToShowOpenAdInMillis = 60000;
    static inline float TimeToShowNativeAdInMillis = 60000;
    static inline float TimeToShowCollapsibleBannerAdInMillis = 60000;
    // Shows "Ad is not available at the moment" (the shared toast plugs in here).
    static inline std::function<void(const std::string&)> ShowToast;
    // Activates the shared offline panel when the connection drops.
    static inline std::function<void()> ShowOfflinePanel;
    // The services showcase scene shows every format to a new player too.
    static inline bool ignoreTutorialsGate = false;

    bool shouldUseKeyTest = false;
    bool ShouldUseKeyTest() const { return shouldUseKeyTest; }
    bool HasAdSdkInitialized() const { return hasAdSdkInitialized; }
    AdNetworkManager* Network() const { return adNetworkManager.Get(); }

    // Starts the network with the player's consent answer, passed on to the mediation networks.
    void InitSdk(bool hasUserConsent);
    // Hands a changed consent answer to the mediation networks.
    void PassConsent(bool hasUserConsent);
    void RequestAdsFirstTime();
    bool HasAdSdkInitSucceeded() const;

    void RequestBannerAd();
    // Positions are the network's; the game uses the bottom.
    void ShowBannerAd(AdPosition position = AdPosition::Bottom);
    void HideBannerAd();
    bool HasBannerLoaded() const;
    bool IsBannerAdShowing() const;
    void RequestMediumBannerAd();
    // The 320 x 100 banner (results screen).
    void ShowMediumBannerAd(AdPosition position = AdPosition::Bottom);
    void HideMediumBannerAd();
    bool HasMediumBannerLoaded() const;
    bool IsMediumBannerShowing() const;
    void RequestCollapsibleBannerAd();
    // When its expanded view closes while still collapsible, it gives way to
    // the banner at the bottom.
    void ShowCollapsibleBannerAd();
    void HideCollapsibleBannerAd();
    bool HasCollapsibleBannerAdLoaded() const;
    bool IsCollapsibleBannerAdShowing() const;
    void HideAllBannerAds();

    void RequestOpenAd();
    bool CanShowOpenAd() const;
    void ShowOpenAd(Callback onOpenAdClosed);
    void RequestInterAd();
    bool CanShowInterAd() const;
    void ShowInterAd(Callback onInterAdShown, Callback onInterAdClosed);
    void RequestRewardAd();
    bool CanShowRewardAd() const;
    // `onRewardAdClosed` (optional) runs once the advert is over, after any
    // earned callback, or at once when none could be shown.
    void ShowRewardAd(Callback onRewardAdShown, Callback onRewardAdEarned, Callback onRewardAdClosed = {});
    void RequestNativeAd();
    bool CanShowNativeAd() const;
    // Fills the given view elements (any may be null) from the held native advert.
    void ShowNativeAd(engine::Image* icon, engine::Image* adChoices, engine::Image* background, engine::Text* headline,
                      engine::Text* advertiser, engine::Text* callToAction);

    void LogAdRevenueEvent(double micros, const std::string& adFormat, const std::string& adUnit,
                           const std::string& adSource);
    void LogAdsLoadFailEvent(const std::string& adPlatform, const std::string& adFormat, const std::string& adKey,
                             int errorCode, const std::string& errorMessage);

    // The app came back to the front (background return, or focus regained after a while).
    void OnAppResumed();

    void Update() override;
    void OnDestroy() override;

protected:
    void OnInit() override;

private:
    bool TutorialsDone() const;
    engine::Ref<AdNetworkManager> adNetworkManager;
    bool hasAdSdkInitialized = false;
    bool hasUserConsent_ = false;
    bool isFirstEnter = true;
    float focusLostAt_ = -1;
    engine::Event<bool>::Token pauseToken_ = 0, focusToken_ = 0;
};

}  // namespace spindle
