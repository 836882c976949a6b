#include "services/AdNetworkManager.h"

#include "platform/ads/AdNetwork.h"
#include "ui/EventExecutor.h"

namespace spindle {

using platform::AdFormat;

void AdNetworkManager::Awake() {
    openAd = std::make_unique<AppOpenAdSlot>(this, AdUnitIds::TEST_APP_OPEN);
    bannerAd = std::make_unique<BannerAdSlot>(this, AdFormat::Banner, AdUnitIds::TEST_BANNER);
    mediumBannerAd = std::make_unique<BannerAdSlot>(this, AdFormat::MediumBanner, AdUnitIds::TEST_BANNER);
    collapsibleBannerAd = std::make_unique<CollapsibleBannerAdSlot>(this, AdUnitIds::TEST_COLLAPSIBLE_BANNER);
    nativeAd = std::make_unique<NativeAdSlot>(this, AdUnitIds::TEST_NATIVE);
    interAd = std::make_unique<InterstitialAdSlot>(this, AdUnitIds::TEST_INTERSTITIAL);
    rewardAd = std::make_unique<RewardedAdSlot>(this, AdUnitIds::TEST_REWARDED);
    // Scene values: the game's own units.
    openAd->unitId = AdUnitIds::APP_OPEN;
    bannerAd->unitId = AdUnitIds::BANNER;
    mediumBannerAd->unitId = AdUnitIds::MEDIUM_BANNER;
    collapsibleBannerAd->unitId = AdUnitIds::COLLAPSIBLE_BANNER;
    nativeAd->unitId = AdUnitIds::NATIVE;
    interAd->unitId = AdUnitIds::INTERSTITIAL;
    rewardAd->unitId = AdUnitIds::REWARDED;
}

void AdNetworkManager::InitSdk(std::function<void()> onInitSucceeded) {
    if (hasInitSucceeded || isInitializingSdk) return;
    auto& net = platform::AdNetwork::Get();
    net.SetPauseAppWhileShowing(true);
    isInitializingSdk = true;
    const uint64_t id = InstanceId();
    net.Start([id, this, onInitSucceeded](bool ok) {
        EventExecutor::ExecuteInUpdate([id, this, ok, onInitSucceeded] {
            if (!engine::Object::IsAlive(id)) return;
            isInitializingSdk = false;
            hasInitSucceeded = ok;
            if (ok && onInitSucceeded) onInitSucceeded();
        });
    });
}

}  // namespace spindle
