#include "shop/ItemHilt.h"

#include <cstdio>

#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/HiltPurchase.h"
#include "shop/HiltShopPanel.h"
#include "shop/ShopAnalytics.h"
#include "shop/ShopDialogs.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

bool ItemHilt::IsOwnedHilt() const { return HiltPurchase::IsOwnedHilt(hiltIndex); }

bool ItemHilt::IsUsedHilt() const { return HiltPurchase::IsUsedHilt(hiltIndex); }

void ItemHilt::Awake() {
    hiltIndex = transform()->GetSiblingIndex() - 1;
    if (background && normalSprite) background->SetSprite(normalSprite);
    Show(maskImg.Get(), true);
    Show(buyWithCoinBtn.Get(), false);
    Show(useBtn.Get(), false);
    Show(usedImgObj.Get(), false);
    if (buyWithCoinBtn)
        if (engine::Text* label = engine::UiFactory::ButtonLabel(buyWithCoinBtn.Get()))
            label->SetText(std::to_string(coinPrice));
    engine::Ref<ItemHilt> self(this);
    auto on = [self](void (ItemHilt::*handler)()) {
        return [self, handler] {
            if (self) (self.Get()->*handler)();
        };
    };
    if (selectBtn) selectBtn->onClick.Add(on(&ItemHilt::OnClickSelectBtn));
    if (buyWithCoinBtn) buyWithCoinBtn->onClick.Add(on(&ItemHilt::OnClickBuyWithCoinBtn));
    if (useBtn) useBtn->onClick.Add(on(&ItemHilt::OnClickUseBtn));
    token_ = OnSelectedHiltChange.Add([self](int index) {
        if (self) self->ChangeSelectedHilt(index);
    });
}

void ItemHilt::OnDestroy() { OnSelectedHiltChange.Remove(token_); }

void ItemHilt::Start() {
    curSelectedHiltIndex = HiltPurchase::CurrentHilt();
    ChangeSelectedHilt(curSelectedHiltIndex);
}

void ItemHilt::OnEnable() {
    if (!Utility::IS_SHOWING_HILT_TUTORIAL) return;
    if (tutorial1 && curSelectedHiltIndex != 0) {
        tutorial1->SetActive(true);
    } else if (tutorial2 && curSelectedHiltIndex == 0) {
        Show(tutorial1.Get(), false);
        tutorial2->SetActive(true);
    }
}

void ItemHilt::ChangeSelectedHilt(int index) {
    curSelectedHiltIndex = index;
    if (index != hiltIndex) {
        Show(maskImg.Get(), true);
        if (background && normalSprite) background->SetSprite(normalSprite);
        Show(useBtn.Get(), false);
        Show(usedImgObj.Get(), false);
        Show(buyWithCoinBtn.Get(), false);
        return;
    }
    Show(maskImg.Get(), false);
    if (background && selectedSprite) background->SetSprite(selectedSprite);
    ShowPreview();
    Show(useBtn.Get(), false);
    Show(usedImgObj.Get(), false);
    Show(buyWithCoinBtn.Get(), false);
    if (IsOwnedHilt())
        Show(IsUsedHilt() ? usedImgObj.Get() : useBtn->gameObject(), true);
    else if (type == ItemHiltType::COIN)
        Show(buyWithCoinBtn.Get(), true);
}

void ItemHilt::ShowPreview() {
    HiltShopPanel* p = panel.Get();
    if (!p) return;
    if (p->previewImg && chiselSprite) p->previewImg->SetSprite(chiselSprite);
    if (engine::GameObject* stars = p->starContainerObj.Get())
        for (int k = 1; k <= HiltCatalog::MAX_STAR && k <= static_cast<int>(stars->transform()->ChildCount()); ++k)
            stars->transform()->GetChild(static_cast<size_t>(k - 1))->gameObject()->SetActive(starCount >= k);
    char speed[16];
    std::snprintf(speed, sizeof speed, "%.1f", static_cast<double>(chiselSpeed));
    if (p->chiselNameTxt) p->chiselNameTxt->SetText(chiselName);
    if (p->chiselSpeedTxt) p->chiselSpeedTxt->SetText(speed);
    if (p->chiselDescriptionTxt) p->chiselDescriptionTxt->SetText(chiselDescription);
}

void ItemHilt::OnClickSelectBtn() {
    AudioManager::ButtonClick();
    if (tutorial1 && tutorial2 && Utility::IS_SHOWING_HILT_TUTORIAL && curSelectedHiltIndex != 0) {
        tutorial1->SetActive(false);
        tutorial2->SetActive(true);
    }
    OnSelectedHiltChange.Invoke(hiltIndex);
}

void ItemHilt::OnClickBuyWithCoinBtn() {
    if (curSelectedHiltIndex != hiltIndex) return;
    AudioManager::ButtonClick();
    if (tutorial2 && Utility::IS_SHOWING_HILT_TUTORIAL) {
        tutorial2->SetActive(false);
        Utility::IS_SHOWING_HILT_TUTORIAL = false;
        ShopAnalytics::Tutorial("tarn_tutorial_complete", "buy_skin");
    }
    HiltShopPanel* p = panel.Get();
    if (PrefManager::Coin() < coinPrice) {
        NotEnoughCoinPanel* n = p ? p->notEnoughCoinPanel.Get() : nullptr;
        if (n) {
            engine::Ref<HiltShopPanel> ref(p);
            n->SetClickYesAction([ref] {
                if (!ref) return;
                if (ref->notEnoughCoinPanel) ref->notEnoughCoinPanel->Hide(false);
                ref->Hide(false);
                if (ref->showOffer) ref->showOffer();
            });
            n->Show(true);
        }
    } else {
        BuyHiltByCoin();
    }
    ShopAnalytics::SelectContent("buy_skin", Utility::ToSnakeCase(chiselName) + "_buy");
}

void ItemHilt::BuyHiltByCoin() {
    if (curSelectedHiltIndex != hiltIndex) return;
    if (HiltPurchase::BuyHiltByCoin(hiltIndex) != PurchaseResult::Bought) return;
    Show(buyWithCoinBtn.Get(), false);
    Show(usedImgObj.Get(), true);
    if (panel && panel->coinTxt) panel->coinTxt->SetText(NumberText::FormatInt(PrefManager::Coin()));
}

void ItemHilt::OnClickUseBtn() {
    if (curSelectedHiltIndex != hiltIndex) return;
    AudioManager::ButtonClick();
    if (!HiltPurchase::UseHilt(hiltIndex)) return;
    Show(useBtn.Get(), false);
    Show(usedImgObj.Get(), true);
    ShopAnalytics::SelectContent("buy_skin", Utility::ToSnakeCase(chiselName) + "_used");
}

}  // namespace spindle
