#include "services/BannerAdSlot.h"

#include "platform/ads/AdNetwork.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"

namespace spindle {

BannerAdSlot::BannerAdSlot(AdNetworkManager* owner, platform::AdFormat format, std::string testUnitId)
    : AdSlot(owner, format, "banner", std::move(testUnitId)) {}

BannerAdSlot::~BannerAdSlot() { Destroy(); }

void BannerAdSlot::Destroy() {
    if (view_) view_->Destroy();
    view_.reset();
    hasBannerAdLoaded = false;
}

void BannerAdSlot::RequestBannerAd(std::optional<platform::AdSize> size) {
    if (!LoadAllowed() || hasBannerAdLoaded) return;
    Destroy();
    view_ = platform::BannerView::Create(UnitIdInUse(), size.value_or(platform::AdSize::AnchoredAdaptiveFullWidth()),
                                         platform::AdPosition::Bottom);
    const MainPost post = Poster();
    platform::BannerView::Events ev;
    ev.loaded = [post, this] {
        post([this] {
            requesting = false;
            hasBannerAdLoaded = true;
        });
    };
    ev.loadFailed = [post, this](const platform::AdError& e) {
        post([this, e] {
            LoadFailed(e);
            Destroy();  // no empty bar on screen; the next request makes a new view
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
    view_->SetEvents(std::move(ev));
    requesting = true;
    view_->LoadAd({});
    view_->Hide();
    hasBannerAdHidden = true;
}

void BannerAdSlot::ShowBannerAd(platform::AdPosition position) {
    const AdNetworkManager* net = owner_.Get();
    if (!net || !net->HasInitSucceeded() || !view_) return;
    if (!hasBannerAdHidden) return;
    view_->SetPosition(position);
    view_->Show();
    hasBannerAdHidden = false;
}

void BannerAdSlot::HideBannerAd() {
    hasBannerAdHidden = true;
    const AdNetworkManager* net = owner_.Get();
    if (net && net->HasInitSucceeded() && view_) view_->Hide();
}

}  // namespace spindle
