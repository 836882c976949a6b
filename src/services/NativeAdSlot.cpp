#include "services/NativeAdSlot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"

namespace spindle {

NativeAdSlot::NativeAdSlot(AdNetworkManager* owner, std::string testUnitId)
    : AdSlot(owner, platform::AdFormat::Native, "native", std::move(testUnitId)) {}

NativeAdSlot::~NativeAdSlot() { Destroy(); }

engine::Event<>& NativeAdSlot::NativeAdLoaded() {
    static engine::Event<> e;
    return e;
}

void NativeAdSlot::Destroy() {
    if (held_) held_->Destroy();
    held_.reset();
}

void NativeAdSlot::RequestNativeAd() {
    if (!LoadAllowed() || !hasLoadedNativeAdShown) return;
    if (prevTimeLoadNativeAd > 0 && Now() - prevTimeLoadNativeAd < AdsManager::TimeToShowNativeAdInMillis / 1000.0f)
        return;
    requesting = true;
    platform::AdNetwork::Get().LoadNative(
        UnitIdInUse(), {},
        [post = Poster(), this](std::shared_ptr<platform::NativeAd> ad, std::optional<platform::AdError> e) {
            post([this, ad, e] {
                requesting = false;
                if (ad && !e)
                    OnLoaded(ad);
                else
                    LoadFailed(e);
            });
        });
}

void NativeAdSlot::OnLoaded(std::shared_ptr<platform::NativeAd> ad) {
    hasLoadedNativeAdShown = false;
    Destroy();  // the held advert stays until a new one arrives
    held_ = ad;
    const MainPost post = Poster();
    const std::string source = ad->ResponseSource();
    platform::NativeAd::Events ev;
    ev.paid = [post, this, source](long long micros) { post([this, micros, source] { LogPaid(micros, source); }); };
    ev.clicked = [post] { post([] { AdsManager::IsShowingFullscreenAd = true; }); };
    ad->SetEvents(std::move(ev));
    prevTimeLoadNativeAd = Now();
    NativeAdLoaded().Invoke();
}

void NativeAdSlot::ShowNativeAd(engine::Image* icon, engine::Image* adChoices, engine::Image* background,
                                engine::Text* headline, engine::Text* advertiser, engine::Text* callToAction) {
    if (!held_) return;
    const platform::AdCreative& c = held_->Creative();
    if (background && !c.imageSprites.empty()) {
        for (const auto& name : c.imageSprites)
            if (background->SetSprite(name)) break;
        held_->RegisterView("image", background->InstanceId());
    }
    if (icon) {
        bool shown = !c.iconSprite.empty() && icon->SetSprite(c.iconSprite);
        for (size_t i = 0; !shown && i < c.imageSprites.size(); ++i) shown = icon->SetSprite(c.imageSprites[i]);
        held_->RegisterView("icon", icon->InstanceId());
    }
    if (adChoices) {
        adChoices->SetSprite(c.adChoicesSprite);
        held_->RegisterView("ad_choices", adChoices->InstanceId());
    }
    auto fill = [&](engine::Text* t, const std::string& value, const char* role) {
        if (!t) return;
        t->SetText(value);
        held_->RegisterView(role, t->InstanceId());
    };
    fill(headline, c.headline, "headline");
    fill(advertiser, c.advertiser, "advertiser");
    fill(callToAction, c.callToAction, "call_to_action");
    hasLoadedNativeAdShown = true;  // lets the next native load in after the interval
    held_->RecordImpression();
}

}  // namespace spindle
