#include "platform/ads/AdObjects.h"

#include "platform/ads/AdNetwork.h"

namespace spindle::platform {

namespace {
constexpr long long kImpressionMicros = 1500;  // what the stand-in pays per impression
void OnNetwork(std::function<void()> fn) { AdNetwork::Get().Post(std::move(fn), 0); }
}  // namespace

std::string AdRequest::Extra(const std::string& key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return {};
}

// ---- FullscreenAd ----

FullscreenAd::FullscreenAd(AdFormat format, std::string unitId, AdCreative creative)
    : format_(format), unitId_(std::move(unitId)), creative_(std::move(creative)) {}

bool FullscreenAd::CanShowAd() const {
    std::lock_guard<std::mutex> g(lock_);
    return !shown_ && !destroyed_;
}

void FullscreenAd::SetEvents(Events e) {
    std::lock_guard<std::mutex> g(lock_);
    events_ = std::move(e);
}

FullscreenAd::Events FullscreenAd::Handlers() const {
    std::lock_guard<std::mutex> g(lock_);
    return events_;
}

void FullscreenAd::Destroy() {
    std::lock_guard<std::mutex> g(lock_);
    destroyed_ = true;
}

void FullscreenAd::Show() {
    auto self = shared_from_this();
    bool usable;
    {
        std::lock_guard<std::mutex> g(lock_);
        usable = !shown_ && !destroyed_;
        shown_ = true;
    }
    auto& net = AdNetwork::Get();
    if (!usable || net.RollShowFailure()) {
        const AdError err = usable ? AdError{3, "The ad failed to show."} : AdError{1, "The ad was already shown."};
        OnNetwork([self, err] {
            if (auto h = self->Handlers(); h.failedToShow) h.failedToShow(err);
        });
        return;
    }
    OnNetwork([self] {
        auto h = self->Handlers();
        if (h.opened) h.opened();
        if (h.paid) h.paid(kImpressionMicros);
    });
    const bool rewarded = format_ == AdFormat::Rewarded;
    auto finish = [self, rewarded](bool earned) {
        OnNetwork([self, rewarded, earned] {
            auto h = self->Handlers();
            if (rewarded && earned && h.earned) h.earned();
            if (h.closed) h.closed();
        });
    };
    const AdSettings s = net.Settings();
    if (AdPresenter* p = net.Presenter())
        p->Present(format_, rewarded ? s.rewardedSeconds : s.interstitialSeconds, finish);
    else
        finish(true);  // no screen to show it on: it plays out unseen
}

// ---- BannerView ----

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerView>(unitId, size, position);
    AdNetwork::Get().RegisterBanner(view);
    return view;
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) {
    state_.unitId = std::move(unitId);
    state_.size = size;
    state_.position = position;
    state_.visible = true;  // a new view shows itself until hidden, as the network's do
}

void BannerView::SetEvents(Events e) {
    std::lock_guard<std::mutex> g(lock_);
    events_ = std::move(e);
}

BannerView::Events BannerView::Handlers() const {
    std::lock_guard<std::mutex> g(lock_);
    return events_;
}

void BannerView::LoadAd(const AdRequest& request) {
    int gen;
    {
        std::lock_guard<std::mutex> g(lock_);
        gen = ++generation_;
        collapsible_ = !request.Extra("collapsible").empty();
    }
    auto self = shared_from_this();
    auto& net = AdNetwork::Get();
    const AdFormat format =
        collapsible_ ? AdFormat::CollapsibleBanner
                     : (state_.size.width == AdSize::MediumBanner().width ? AdFormat::MediumBanner : AdFormat::Banner);
    net.CountLoad(format);
    net.Post(
        [self, gen] {
            const auto error = AdNetwork::Get().RollLoad();
            bool impression = false;
            {
                std::lock_guard<std::mutex> g(self->lock_);
                if (gen != self->generation_ || self->state_.destroyed) return;
                if (!error) {
                    self->state_.loaded = true;
                    self->state_.creative = AdNetwork::Get().NextCreative();
                    self->expandedOnce_ = false;
                    impression = self->state_.visible;
                    if (impression && self->collapsible_) self->state_.expanded = self->expandedOnce_ = true;
                }
            }
            auto h = self->Handlers();
            if (error) {
                if (h.loadFailed) h.loadFailed(*error);
                return;
            }
            if (h.loaded) h.loaded();
            if (impression && h.paid) h.paid(kImpressionMicros);
        },
        net.Settings().latency);
}

void BannerView::Show() {
    bool impression = false;
    {
        std::lock_guard<std::mutex> g(lock_);
        if (state_.destroyed) return;
        impression = !state_.visible && state_.loaded;
        state_.visible = true;
        if (collapsible_ && state_.loaded && !expandedOnce_) state_.expanded = expandedOnce_ = true;
    }
    if (!impression) return;
    auto self = shared_from_this();
    OnNetwork([self] {
        if (auto h = self->Handlers(); h.paid) h.paid(kImpressionMicros);
    });
}

void BannerView::Hide() {
    std::lock_guard<std::mutex> g(lock_);
    // Hidden while open: it opens again when next shown, as the player never closed it.
    if (state_.expanded) expandedOnce_ = false;
    state_.visible = false;
    state_.expanded = false;
}

void BannerView::SetPosition(AdPosition position) {
    std::lock_guard<std::mutex> g(lock_);
    state_.position = position;
}

void BannerView::Destroy() {
    std::lock_guard<std::mutex> g(lock_);
    state_.destroyed = true;
    state_.visible = false;
}

bool BannerView::IsCollapsible() const {
    std::lock_guard<std::mutex> g(lock_);
    return collapsible_ && state_.loaded;
}

BannerView::State BannerView::Snapshot() const {
    std::lock_guard<std::mutex> g(lock_);
    return state_;
}

void BannerView::Click() {
    {
        std::lock_guard<std::mutex> g(lock_);
        if (!state_.visible || !state_.loaded) return;
    }
    auto self = shared_from_this();
    OnNetwork([self] {
        if (auto h = self->Handlers(); h.clicked) h.clicked();
    });
}

void BannerView::CloseExpanded() {
    {
        std::lock_guard<std::mutex> g(lock_);
        if (!state_.expanded) return;
        state_.expanded = false;
    }
    auto self = shared_from_this();
    OnNetwork([self] {
        if (auto h = self->Handlers(); h.expandedClosed) h.expandedClosed();
    });
}

// ---- NativeAd ----

NativeAd::NativeAd(std::string unitId, AdCreative creative)
    : unitId_(std::move(unitId)), creative_(std::move(creative)) {}

void NativeAd::SetEvents(Events e) {
    std::lock_guard<std::mutex> g(lock_);
    events_ = std::move(e);
}

NativeAd::Events NativeAd::Handlers() const {
    std::lock_guard<std::mutex> g(lock_);
    return events_;
}

void NativeAd::RegisterView(const std::string& role, uint64_t viewId) {
    std::lock_guard<std::mutex> g(lock_);
    for (auto& [r, id] : views_)
        if (r == role) {
            id = viewId;
            return;
        }
    views_.emplace_back(role, viewId);
}

std::vector<std::pair<std::string, uint64_t>> NativeAd::RegisteredViews() const {
    std::lock_guard<std::mutex> g(lock_);
    return views_;
}

void NativeAd::RecordImpression() {
    {
        std::lock_guard<std::mutex> g(lock_);
        if (impressed_ || destroyed_) return;
        impressed_ = true;
    }
    auto events = Handlers();
    OnNetwork([events] {
        if (events.impression) events.impression();
        if (events.paid) events.paid(kImpressionMicros);
    });
}

void NativeAd::Click() {
    if (Destroyed()) return;
    auto events = Handlers();
    OnNetwork([events] {
        if (events.clicked) events.clicked();
    });
}

void NativeAd::Destroy() {
    std::lock_guard<std::mutex> g(lock_);
    destroyed_ = true;
}

bool NativeAd::Destroyed() const {
    std::lock_guard<std::mutex> g(lock_);
    return destroyed_;
}

}  // namespace spindle::platform
