#include "shop/ShopPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "shop/ShopAnalytics.h"
#include "ui/AudioManager.h"

namespace spindle {

void ShopPanel::Awake() {
    engine::Ref<ShopPanel> self(this);
    for (size_t i = 0; i < tabDatas.size(); ++i) {
        StyleTab(static_cast<int>(i), false);
        if (engine::Button* b = tabDatas[i].controllerBtn.Get())
            b->onClick.Add([self, i] {
                if (self) self->OnClickTab(static_cast<int>(i));
            });
    }
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            if (self) self->OnClickCloseButton();
        });
    curTab = 0;
    prevTab = -1;
    ChangeToCurTab();
}

void ShopPanel::OnEnable() {
    ShowHidable::OnEnable();
    if (AdsManager* ads = AdsManager::Instance()) {
        isBannerAdShowing = ads->IsBannerAdShowing();
        isCollapsibleBannerAdShowing = ads->IsCollapsibleBannerAdShowing();
        ads->HideAllBannerAds();
    }
    ShopAnalytics::ScreenView("shop");
}

void ShopPanel::OnDisable() {
    ShowHidable::OnDisable();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (isBannerAdShowing)
        ads->ShowBannerAd();
    else if (isCollapsibleBannerAdShowing)
        ads->ShowCollapsibleBannerAd();
}

void ShopPanel::OnClickTab(int tab) {
    prevTab = curTab;
    curTab = tab;
    if (prevTab == curTab) return;
    AudioManager::ButtonClick();
    ChangeToCurTab();
}

void ShopPanel::StyleTab(int tab, bool selected) {
    if (tab < 0 || tab >= static_cast<int>(tabDatas.size())) return;
    engine::Button* b = tabDatas[static_cast<size_t>(tab)].controllerBtn.Get();
    if (!b) return;
    const float s = selected ? 1.2f : 1.0f;
    b->transform()->SetLocalScale({s, s, 1});
    if (auto* img = b->GetComponent<engine::Image>()) {
        const auto& sprite = selected ? selectedTabSprite : normalTabSprite;
        if (sprite) img->SetSprite(sprite);
    }
    if (engine::Text* label = engine::UiFactory::ButtonLabel(b))
        label->SetColor(engine::Color(1, 1, 1, selected ? 1.0f : 0.6f));
}

void ShopPanel::ChangeToCurTab() {
    if (prevTab >= 0 && prevTab < static_cast<int>(tabDatas.size())) {
        if (auto* c = tabDatas[static_cast<size_t>(prevTab)].contentContainerObj.Get()) c->SetActive(false);
        StyleTab(prevTab, false);
    }
    if (curTab < 0 || curTab >= static_cast<int>(tabDatas.size())) return;
    if (auto* c = tabDatas[static_cast<size_t>(curTab)].contentContainerObj.Get()) c->SetActive(true);
    StyleTab(curTab, true);
}

void ShopPanel::OnClickCloseButton() {
    AudioManager::ButtonClick();
    engine::Ref<ShopPanel> self(this);
    Hide(true, [self] {
        if (self && self->closeShop) self->closeShop();
    });
    if (showTutorials) showTutorials();
}

}  // namespace spindle
