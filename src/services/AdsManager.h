#pragma once
// The one entry point through which the game asks for adverts. Callers of an
// interstitial or app-open advert always continue from the closed callback,
// which also runs when no advert is shown; a rewarded caller grants the reward
// only in the earned callback. Every callback reaches the caller on the main
// thread. Banners, interstitials, app-open and native adverts stay off until
// the player has done the shop, hilt and mission tutorials.
// Lifecycle: Awake (Singleton), Update (connection watch).
#include <functional>
#include <string>

#include "platform/ads/AdNetwork.h"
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

    bool shouldUseKeyTest = false;
    bool ShouldUseKeyTest() const { return shouldUseKeyTest; }
    bool HasAdSdkInitialized() const { return hasAdSdkInitialized; }

    void InitSdk(bool hasUserConsent);
    void RequestAdsFirstTime();
    bool HasAdSdkInitSucceeded() const;

    void RequestBannerAd();
    // Positions are the network's; the game uses the bottom.
    void ShowBannerAd(AdPosition position = AdPosition::Bottom);
    void HideBannerAd();
    bool HasBannerLoaded() const;
    bool IsBannerAdShowing() const { return bannerShowing_; }
    void RequestMediumBannerAd();
    // The 320 x 100 banner (results screen).
    void ShowMediumBannerAd(AdPosition position = AdPosition::Bottom);
    void HideMediumBannerAd();
    bool HasMediumBannerLoaded() const;
    bool IsMediumBannerShowing() const { return mediumShowing_; }
    void RequestCollapsibleBannerAd();
    // When its expanded view closes while still collapsible, it gives way to
    // the banner at the bottom.
    void ShowCollapsibleBannerAd();
    void HideCollapsibleBannerAd();
    bool HasCollapsibleBannerAdLoaded() const;
    bool IsCollapsibleBannerAdShowing() const { return collapsibleShowing_; }
    void HideAllBannerAds();

    void RequestOpenAd();
    bool CanShowOpenAd() const;
    void ShowOpenAd(Callback onOpenAdClosed);
    void RequestInterAd();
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

    void LogAdRevenueEvent(double micros, const std::string& adFormat, const std::string& adUnit);
    void LogAdsLoadFailEvent(const std::string& adPlatform, const std::string& adFormat, const std::string& adKey,
                             int errorCode, const std::string& errorMessage);

    void Update() override;

protected:
    void OnInit() override;

private:
    void Load(platform::AdFormat format, const char* word);
    bool TutorialsDone() const;
    bool hasAdSdkInitialized = false;
    bool hasUserConsent_ = false;
    bool isFirstEnter = true;
    bool bannerShowing_ = false, mediumShowing_ = false, collapsibleShowing_ = false;
    bool requesting_[static_cast<int>(platform::AdFormat::Count)] = {};
    float failedAt_[static_cast<int>(platform::AdFormat::Count)] = {};
};

}  // namespace spindle
