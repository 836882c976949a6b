#include "shop/ItemShop.h"

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "shop/ShopAnalytics.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "shop/ShopPurchase.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

bool ItemShop::IsLocked() const { return !ShopPurchase::IsOwned(type, itemIndex); }

bool ItemShop::IsSelected() const { return ShopPurchase::IsSelected(type, itemIndex); }

void ItemShop::Awake() {
    itemIndex = transform()->GetSiblingIndex();
    engine::Ref<ItemShop> self(this);
    auto press = [self] {
        if (self) self->OnClickSelect();
    };
    for (engine::Button* b : {buyBtn.Get(), claimBtn.Get(), selectBtn.Get()})
        if (b) b->onClick.Add(press);
    if (tableTutorial) tableTutorial->SetActive(Utility::IS_SHOWING_SHOP_TUTORIAL);
}

void ItemShop::OnEnable() {
    if (!subscribed_) {
        engine::Ref<ItemShop> self(this);
        changeToken_ = ShopPurchase::OnChangeItem.Add([self](ItemShopType t, int i) {
            if (self) self->ChangeItem(t, i);
        });
        subscribed_ = true;
    }
    Refresh();
}

void ItemShop::OnDisable() {
    if (subscribed_) ShopPurchase::OnChangeItem.Remove(changeToken_);
    subscribed_ = false;
}

void ItemShop::HideMarks() {
    SetActive(buyBtn.Get(), false);
    SetActive(claimBtn.Get(), false);
    SetActive(lockByRankImgObj.Get(), false);
    SetActive(lockBy3DaysImgObj.Get(), false);
    SetActive(lockBy7DaysImgObj.Get(), false);
    SetActive(checkObj.Get(), false);
}

void ItemShop::Refresh() {
    HideMarks();
    if (IsLocked() && !IsDefaultItem()) {
        switch (buyType) {
            case ItemShopBuyType::COIN: SetActive(buyBtn.Get(), true); break;
            case ItemShopBuyType::REWARD: SetActive(claimBtn.Get(), true); break;
            case ItemShopBuyType::DAY_3: SetActive(lockBy3DaysImgObj.Get(), true); break;
            case ItemShopBuyType::DAY_7: SetActive(lockBy7DaysImgObj.Get(), true); break;
            default: EnableLockByRank(RankOfBuyType(buyType) - 1); break;
        }
    } else if (IsSelected()) {
        SetActive(checkObj.Get(), true);
    }
}

void ItemShop::EnableLockByRank(int rankIndex) {
    if (shop && rankUnlockImg && rankIndex >= 0 && rankIndex < static_cast<int>(shop->rankSprites.size()))
        rankUnlockImg->SetSprite(shop->rankSprites[static_cast<size_t>(rankIndex)]);
    SetActive(lockByRankImgObj.Get(), true);
}

std::string ItemShop::GetRewardableObjName() const { return ShopAnalytics::RewardId(type, itemIndex); }

void ItemShop::OnClickSelect() {
    if (!IsDefaultItem() && IsLocked()) {
        if (buyType == ItemShopBuyType::REWARD) {
            ShowClaimItemShopConfirmationPanel();
        } else if (buyType == ItemShopBuyType::COIN) {
            AudioManager::ButtonClick();
            BuyItem();
        }
        return;  // calendar and rank items unlock elsewhere, silently here
    }
    AudioManager::ButtonClick();
    ChangeItem();
    ShopAnalytics::SelectContent("shop", ShopAnalytics::ItemId(type, itemIndex));
}

void ItemShop::ChangeItem() { ShopPurchase::Select(type, itemIndex); }

void ItemShop::ChangeItem(ItemShopType t, int index) {
    if (t != type) return;
    if (index != itemIndex) {
        SetActive(checkObj.Get(), false);
        return;
    }
    HideMarks();
    SetActive(checkObj.Get(), true);
}

void ItemShop::BuyItem() {
    if (tableTutorial && Utility::IS_SHOWING_SHOP_TUTORIAL) tableTutorial->SetActive(false);
    if (!shop) return;
    if (PrefManager::Coin() < price) {
        engine::Ref<ShopPanel> panel(shop);
        if (NotEnoughCoinPanel* n = shop->notEnoughCoinPanel.Get()) {
            n->SetClickYesAction([panel] {
                if (!panel) return;
                if (panel->notEnoughCoinPanel) panel->notEnoughCoinPanel->Hide(false);
                if (panel->showOffer) panel->showOffer();
            });
            n->Show(true);
        }
        return;
    }
    PurchaseConfirmationPanel* confirm = shop->purchaseConfirmationPanel.Get();
    if (!confirm) return;
    confirm->SetMessage("Confirm purchase of this item with " + std::to_string(price) + " coins?");
    engine::Ref<ItemShop> self(this);
    confirm->SetClickYesAction([self] {
        if (self) self->ConfirmedPurchase();
    });
    if (Utility::IS_SHOWING_SHOP_TUTORIAL && tableTutorial) confirm->ShowTutorial();
    confirm->Show(true);
}

void ItemShop::ConfirmedPurchase() {
    const ShopItemData* item = ShopCatalog::Default().Find(type, itemIndex);
    if (!item || !shop) return;
    if (shop->purchaseConfirmationPanel) shop->purchaseConfirmationPanel->Hide(false);
    if (ShopPurchase::BuyWithCoins(*item) != PurchaseResult::Bought) return;
    const int endBalance = PrefManager::Coin();
    // The flight may land after this card is gone (tab switched, shop closed):
    // the choice is made from the item itself, not from the card.
    const ItemShopType t = type;
    const int index = itemIndex;
    engine::Ref<engine::Text> counter = shop->txtCoin;
    auto landed = [t, index, endBalance, counter] {
        if (counter) counter->SetText(NumberText::FormatInt(endBalance));
        ShopPurchase::Select(t, index);
    };
    CoinManger* coins = shop->coinManger.Get();
    if (coins && counter && buyBtn)
        coins->Animate(counter->transform()->Position(), buyBtn->transform()->Position(), 8, landed);
    else
        landed();
    AnalyticsManager::LogEvent("tarn_spend_virtual_currency",
                               {RankParameter(),
                                {"spend_position", ShopAnalytics::ItemId(type, itemIndex)},
                                {"value", static_cast<int64_t>(price)}});
}

void ItemShop::ShowClaimItemShopConfirmationPanel() {
    ClaimItemShopConfirmationPanel* claim = shop ? shop->claimItemShopConfirmationPanel.Get() : nullptr;
    if (!claim) return;
    const ItemShopType t = type;
    const int index = itemIndex;
    claim->SetActionWhenWatchedRewardAd([t, index] {
        if (const ShopItemData* item = ShopCatalog::Default().Find(t, index)) ShopPurchase::UnlockByReward(*item);
        ShopPurchase::Select(t, index);
    });
    claim->SetItemShopName(GetRewardableObjName());
    claim->Show(true);
}

}  // namespace spindle
