#include "services/FullscreenAdSlot.h"

#include "platform/ads/AdNetwork.h"
#include "services/AdsManager.h"
#include "ui/LoadingPanel.h"
#include "ui/SharedUIManager.h"

namespace spindle {

FullscreenAdSlot::~FullscreenAdSlot() { Destroy(); }

bool FullscreenAdSlot::CanShow() const { return held_ && held_->CanShowAd(); }

void FullscreenAdSlot::Destroy() {
    if (held_) held_->Destroy();
    held_.reset();
}

void FullscreenAdSlot::Request(std::function<void()> onNoFill) {
    if (!LoadAllowed() || CanShow()) return;
    const std::string id = UnitIdInUse();
    Destroy();
    requesting = true;
    // Answers come on the network's thread; everything they touch waits for the main thread.
    platform::AdNetwork::Get().LoadFullscreen(
        Format(), id, {},
        [post = Poster(), this, onNoFill](std::shared_ptr<platform::FullscreenAd> ad,
                                          std::optional<platform::AdError> e) {
            post([this, ad, e, onNoFill] {
                requesting = false;
                if (ad && !e) {
                    held_ = ad;
                    Connect(ad);
                    return;
                }
                LoadFailed(e);
                if (onNoFill) onNoFill();
            });
        });
}

void FullscreenAdSlot::Connect(const std::shared_ptr<platform::FullscreenAd>& ad) {
    platform::FullscreenAd::Events ev;
    const std::string source = ad->ResponseSource();
    const MainPost post = Poster();
    ev.paid = [post, this, source](long long micros) { post([this, micros, source] { LogPaid(micros, source); }); };
    ev.opened = [post, this] { post([this] { OnOpened(); }); };
    ev.closed = [post, this] { post([this] { OnClosed(); }); };
    ev.failedToShow = [post, this](const platform::AdError&) { post([this] { OnFailedToShow(); }); };
    ev.earned = [post, this] { post([this] { OnEarned(); }); };
    ev.clicked = [post] { post([] { AdsManager::IsShowingFullscreenAd = true; }); };
    ad->SetEvents(std::move(ev));
}

bool FullscreenAdSlot::ShowHeld() {
    if (!CanShow()) return false;
    auto ad = held_;
    ad->Show();
    return true;
}

void FullscreenAdSlot::ShowLoadingPanel() {
    if (!SharedUIManager::Instance()) return;
    if (PanelLoadingTarn* p = SharedUIManager::LoadingTarnPanel()) p->Show(true);
}

void FullscreenAdSlot::HideLoadingPanel() {
    if (!SharedUIManager::Instance()) return;
    if (PanelLoadingTarn* p = SharedUIManager::LoadingTarnPanel(); p && p->Showing()) p->Hide(true);
}

}  // namespace spindle
