#pragma once
// Starts the advertising network and holds one slot per format. The ads
// facade (AdsManager) is its only caller.
// Lifecycle: Awake (creates the slots with their unit ids), OnDestroy.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "services/AppOpenAdSlot.h"
#include "services/BannerAdSlot.h"
#include "services/CollapsibleBannerAdSlot.h"
#include "services/InterstitialAdSlot.h"
#include "services/NativeAdSlot.h"
#include "services/RewardedAdSlot.h"

namespace spindle {

// Production unit ids of the game, and the network's public test ids.
struct AdUnitIds {
    static constexpr const char* BANNER = "spindle/banner/home-bottom";
    static constexpr const char* MEDIUM_BANNER = "spindle/banner/result-medium";
    static constexpr const char* COLLAPSIBLE_BANNER = "spindle/banner/collapsible";
    static constexpr const char* APP_OPEN = "spindle/app-open/resume";
    static constexpr const char* NATIVE = "spindle/native/home";
    static constexpr const char* INTERSTITIAL = "spindle/interstitial/stage";
    static constexpr const char* REWARDED = "spindle/rewarded/offer";
    static constexpr const char* TEST_BANNER = "test/banner";
    static constexpr const char* TEST_COLLAPSIBLE_BANNER = "test/banner-collapsible";
    static constexpr const char* TEST_APP_OPEN = "test/app-open";
    static constexpr const char* TEST_NATIVE = "test/native";
    static constexpr const char* TEST_INTERSTITIAL = "test/interstitial";
    static constexpr const char* TEST_REWARDED = "test/rewarded";
};

class AdNetworkManager : public engine::Component {
public:
    // Starts the network once; `onInitSucceeded` runs (main thread) when it reports success.
    void InitSdk(std::function<void()> onInitSucceeded);
    bool HasInitSucceeded() const { return hasInitSucceeded; }
    bool IsInitializingSdk() const { return isInitializingSdk; }

    AppOpenAdSlot* OpenAd() const { return openAd.get(); }
    BannerAdSlot* BannerAd() const { return bannerAd.get(); }
    BannerAdSlot* MediumBannerAd() const { return mediumBannerAd.get(); }
    CollapsibleBannerAdSlot* CollapsibleBannerAd() const { return collapsibleBannerAd.get(); }
    NativeAdSlot* NativeAd() const { return nativeAd.get(); }
    InterstitialAdSlot* InterAd() const { return interAd.get(); }
    RewardedAdSlot* RewardAd() const { return rewardAd.get(); }

    void Awake() override;

private:
    std::unique_ptr<AppOpenAdSlot> openAd;
    std::unique_ptr<BannerAdSlot> bannerAd, mediumBannerAd;
    std::unique_ptr<CollapsibleBannerAdSlot> collapsibleBannerAd;
    std::unique_ptr<NativeAdSlot> nativeAd;
    std::unique_ptr<InterstitialAdSlot> interAd;
    std::unique_ptr<RewardedAdSlot> rewardAd;
    bool isInitializingSdk = false;
    bool hasInitSucceeded = false;
};

}  // namespace spindle
