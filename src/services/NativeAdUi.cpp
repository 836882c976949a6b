#include "services/NativeAdUi.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/video/VideoPlayer.h"
#include "platform/device/WebAddress.h"
#include "services/AdsManager.h"
#include "services/NativeAdVideoPlayer.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;

void NativeAdUi::Awake() {
    // Every touch area, inactive ones included.
    allColliders.clear();
    for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>(true)) allColliders.emplace_back(b);
}

void NativeAdUi::OnEnable() {
    if (AdsManager::ShouldShowNativeAd) {
        if (AdsManager* ads = AdsManager::Instance(); ads && ads->CanShowNativeAd()) {
            ShowRealNativeAd();
            HidePlaceHolderNativeAd();
        } else {
            HideRealNativeAd();
            ShowPlaceholderNativeAd();
        }
        if (containerObj) containerObj->SetActive(true);
    } else if (containerObj) {
        containerObj->SetActive(false);
    }
    const engine::Ref<NativeAdUi> self(this);
    loadedToken_ = NativeAdSlot::NativeAdLoaded().Add([self] {
        if (auto* s = self.Get()) s->OnNativeAdLoaded();
    });
    for (const auto& b : {placeholderAdBtn, placeholderChoiceAdBtn, placeholderVideoAdBtn, placeholderHeadlineBtn,
                          placeholderCallToActionBtn})
        if (b)
            connections_.emplace_back(b, b->onClick.Add([self] {
                if (auto* s = self.Get()) s->OnPlaceholderClicked();
            }));
    if (realAdBtn)
        connections_.emplace_back(realAdBtn, realAdBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnRealAdClicked();
        }));
}

void NativeAdUi::OnDisable() {
    HideRealNativeAd();
    HidePlaceHolderNativeAd();
    NativeAdSlot::NativeAdLoaded().Remove(loadedToken_);
    for (auto& [b, token] : connections_)
        if (b) b->onClick.Remove(token);
    connections_.clear();
}

void NativeAdUi::ShowRealNativeAd() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowNativeAd(iconAdImg.Get(), choiceAdImg.Get(), nullptr, headlineTxt.Get(), nullptr,
                          callToActionTxt.Get());
    if (realComponentsContainerObj) realComponentsContainerObj->SetActive(true);
}

void NativeAdUi::HideRealNativeAd() {
    if (realComponentsContainerObj) realComponentsContainerObj->SetActive(false);
}

void NativeAdUi::ShowPlaceholderNativeAd() {
    engine::GameObject* placeholder = placeholderComponentsContainerObj.Get();
    if (placeholder && placeholder->ActiveSelf()) return;
    if (placeholder) placeholder->SetActive(true);
    NativeAdVideoPlayer* player = nativeAdVideoPlayer.Get();
    const MarketingVideoData* data = player ? player->GetRandomMarkingVideoData() : nullptr;
    if (!data) return;
    videoData = *data;
    player->PlayVideoClip(data->videoClip);
    if (placeholderHeadlineTxt) placeholderHeadlineTxt->SetText(data->Headline);
    if (placeholderCallToActionTxt) placeholderCallToActionTxt->SetText(data->CallToAction);
}

void NativeAdUi::HidePlaceHolderNativeAd() {
    if (NativeAdVideoPlayer* player = nativeAdVideoPlayer.Get()) player->StopVideo();
    if (placeholderComponentsContainerObj) placeholderComponentsContainerObj->SetActive(false);
}

void NativeAdUi::OnNativeAdLoaded() {
    if (!AdsManager::ShouldShowNativeAd) return;
    ShowRealNativeAd();
    HidePlaceHolderNativeAd();
}

void NativeAdUi::OnPlaceholderClicked() {
    // Leaving for the page: the return to the game shows no app-open advert.
    AdsManager::IsShowingFullscreenAd = true;
    OpenMarketingUrl();
}

void NativeAdUi::OnRealAdClicked() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->Network()) return;
    if (const auto& ad = ads->Network()->NativeAd()->Held()) {
        WebAddress::Open(ad->Creative().url);
        ad->Click();
    }
}

void NativeAdUi::OpenMarketingUrl() {
    if (videoData) WebAddress::Open(videoData->Url);
}

bool NativeAdUi::InView(const engine::GameObject* go) const {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (t == transform()) return true;
    return false;
}

bool NativeAdUi::IsPointerOverUi() const {
    engine::GameObject* top = engine::EventSystem::RaycastTop(engine::Input::MousePosition());
    return top && !InView(top);
}

void NativeAdUi::SetActiveForAllColliders(bool active) {
    for (const auto& b : allColliders)
        if (b) b->SetInteractable(active);
}

void NativeAdUi::Update() {
    // Taps meant for interface above the view must not reach the advert.
    if (engine::Input::GetMouseButtonDown(0)) SetActiveForAllColliders(!IsPointerOverUi());
}

}  // namespace spindle
