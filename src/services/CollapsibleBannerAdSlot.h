#pragma once
// The collapsible banner: a bottom banner that opens expanded; when the
// player closes the expanded view the caller's action runs. A new load
// replaces it only after its interval.
#include <functional>
#include <memory>

#include "services/AdSlot.h"

namespace spindle {

class CollapsibleBannerAdSlot : public AdSlot {
public:
    using Callback = std::function<void()>;
    CollapsibleBannerAdSlot(AdNetworkManager* owner, std::string testUnitId);
    ~CollapsibleBannerAdSlot() override;

    void RequestCollapsibleBannerAd();
    void ShowCollapsibleBannerAd(Callback onExpandedClosed);
    void HideCollapsibleBannerAd();
    bool IsShowing() const { return !hasCollapsibleBannerAdHidden; }
    bool IsCollapsible() const { return view_ && view_->IsCollapsible(); }
    bool HasLoaded() const { return view_ != nullptr; }
    bool CanShow() const override { return view_ && prevTimeCollapsibleBannerAdLoadedSuccess > 0; }
    void Destroy() override;
    const std::shared_ptr<platform::BannerView>& View() const { return view_; }

private:
    std::shared_ptr<platform::BannerView> view_;
    bool hasCollapsibleBannerAdHidden = true;
    float prevTimeCollapsibleBannerAdLoadedSuccess = -1;
    Callback onCollapsibleBannerAdClosed;
};

}  // namespace spindle
