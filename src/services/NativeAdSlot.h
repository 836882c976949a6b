#pragma once
// The native slot: holds one native advert for the game's own view. A new one
// is loaded only after the held one was shown and the interval has passed;
// NativeAdLoaded is raised (main thread) when one arrives.
#include <memory>

#include "engine/core/Event.h"
#include "services/AdSlot.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace spindle {

class NativeAdSlot : public AdSlot {
public:
    NativeAdSlot(AdNetworkManager* owner, std::string testUnitId);
    ~NativeAdSlot() override;

    // Raised on the main thread when a native advert arrives.
    static engine::Event<>& NativeAdLoaded();

    void RequestNativeAd();
    // Fills the given elements (any may be null) from the held advert.
    void ShowNativeAd(engine::Image* icon, engine::Image* adChoices, engine::Image* background, engine::Text* headline,
                      engine::Text* advertiser, engine::Text* callToAction);
    bool CanShowNativeAd() const { return held_ != nullptr; }
    bool CanShow() const override { return CanShowNativeAd(); }
    void Destroy() override;
    bool HasLoadedNativeAdShown() const { return hasLoadedNativeAdShown; }
    const std::shared_ptr<platform::NativeAd>& Held() const { return held_; }

private:
    void OnLoaded(std::shared_ptr<platform::NativeAd> ad);
    std::shared_ptr<platform::NativeAd> held_;
    bool hasLoadedNativeAdShown = true;
    float prevTimeLoadNativeAd = -1;
};

}  // namespace spindle
