#include "services/CollapsibleBannerAdSlot.h"

#include "platform/ads/AdNetwork.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"

namespace spindle {

CollapsibleBannerAdSlot::CollapsibleBannerAdSlot(AdNetworkManager* owner, std::string testUnitId)
    : AdSlot(owner, platform::AdFormat::CollapsibleBanner, "collapsible_banner", std::move(testUnitId)) {}

CollapsibleBannerAdSlot::~CollapsibleBannerAdSlot() { Destroy(); }

void CollapsibleBannerAdSlot::Destroy() {
    if (view_) view_->Destroy();
    view_.reset();
}

void CollapsibleBannerAdSlot::RequestCollapsibleBannerAd() {
    if (!LoadAllowed()) return;
    const float last = prevTimeCollapsibleBannerAdLoadedSuccess;
    if (last > 0 && Now() - last < AdsManager::TimeToShowCollapsibleBannerAdInMillis / 1000.0f) return;
    Destroy();
    view_ = platform::BannerView::Create(UnitIdInUse(), platform::AdSize::AnchoredAdaptiveFullWidth(),
                                         platform::AdPosition::Bottom);
    const MainPost post = Poster();
    platform::BannerView::Events ev;
    ev.loaded = [post, this] {
        post([this] {
            prevTimeCollapsibleBannerAdLoadedSuccess = Now();
            requesting = false;
        });
    };
    ev.loadFailed = [post, this](const platform::AdError& e) {
        post([this, e] {
            LoadFailed(e);
            Destroy();
        });
    };
    // The source that served the banner is known once it has loaded.
    ev.paid = [post, this, weak = std::weak_ptr<platform::BannerView>(view_)](long long micros) {
        post([this, micros, weak] {
            const auto v = weak.lock();
            LogPaid(micros, v ? v->Snapshot().creative.source : std::string());
        });
    };
    ev.clicked = [post] { post([] { AdsManager::IsShowingFullscreenAd = true; }); };
    ev.expandedClosed = [post, this] {
        post([this] {
            if (onCollapsibleBannerAdClosed) onCollapsibleBannerAdClosed();
        });
    };
    view_->SetEvents(std::move(ev));
    requesting = true;
    view_->LoadAd({{{"collapsible", "bottom"}}});
    view_->Hide();
    hasCollapsibleBannerAdHidden = true;
}

void CollapsibleBannerAdSlot::ShowCollapsibleBannerAd(Callback onExpandedClosed) {
    const AdNetworkManager* net = owner_.Get();
    if (!net || !net->HasInitSucceeded() || !view_) return;
    onCollapsibleBannerAdClosed = std::move(onExpandedClosed);
    if (!hasCollapsibleBannerAdHidden) return;
    view_->Show();
    hasCollapsibleBannerAdHidden = false;
}

void CollapsibleBannerAdSlot::HideCollapsibleBannerAd() {
    hasCollapsibleBannerAdHidden = true;
    const AdNetworkManager* net = owner_.Get();
    if (net && net->HasInitSucceeded() && view_) view_->Hide();
}

}  // namespace spindle
