#pragma once
// A banner slot (the game has two: the banner and the 320 x 100 medium
// banner). It loads once per run into a view at the bottom, hidden until a
// screen shows it.
#include <memory>
#include <optional>

#include "services/AdSlot.h"

namespace spindle {

class BannerAdSlot : public AdSlot {
public:
    BannerAdSlot(AdNetworkManager* owner, platform::AdFormat format, std::string testUnitId);
    ~BannerAdSlot() override;

    // Without a size: the anchored adaptive banner for the full screen width.
    void RequestBannerAd(std::optional<platform::AdSize> size = std::nullopt);
    void ShowBannerAd(platform::AdPosition position);
    void HideBannerAd();
    bool HasBannerAdLoaded() const { return view_ != nullptr; }
    bool IsShowing() const { return !hasBannerAdHidden; }
    bool CanShow() const override { return view_ && hasBannerAdLoaded; }
    void Destroy() override;
    const std::shared_ptr<platform::BannerView>& View() const { return view_; }

private:
    std::shared_ptr<platform::BannerView> view_;
    bool hasBannerAdLoaded = false;
    bool hasBannerAdHidden = true;
};

}  // namespace spindle
