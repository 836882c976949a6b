#include "shop/ShopPurchase.h"

#include "data/PrefManager.h"
#include "shop/ShopCatalog.h"
#include "shop/WorkshopDecor.h"

namespace spindle {

bool ShopPurchase::IsOwned(ItemShopType type, int index) {
    return PrefManager::GetBool(ShopKeys::IsBoughtItem(type, index), false);
}

int ShopPurchase::SelectedIndex(ItemShopType type) { return PrefManager::GetInt(ShopKeys::CurSelectedItem(type), 0); }

PurchaseResult ShopPurchase::BuyWithCoins(const ShopItemData& item) {
    if (IsOwned(item.type, item.itemIndex)) return PurchaseResult::AlreadyOwned;
    if (item.buyType != ItemShopBuyType::COIN) return PurchaseResult::NotForCoins;
    const int balance = PrefManager::Coin();
    if (balance < item.price) return PurchaseResult::NotEnoughCoins;
    {
        PrefManager::Transaction purchase;
        PrefManager::SetProductsBoughtInShopCount(PrefManager::ProductsBoughtInShopCount() + 1);
        PrefManager::SetCoin(balance - item.price);
        PrefManager::SetBool(ShopKeys::IsBoughtItem(item.type, item.itemIndex), true);
        purchase.Commit();
    }
    OnProductBought.Invoke(item);
    return PurchaseResult::Bought;
}

bool ShopPurchase::UnlockByReward(const ShopItemData& item) {
    if (item.buyType != ItemShopBuyType::REWARD || IsOwned(item.type, item.itemIndex)) return false;
    {
        PrefManager::Transaction unlock;
        PrefManager::SetBool(ShopKeys::IsBoughtItem(item.type, item.itemIndex), true);
        PrefManager::SetProductsBoughtInShopCount(PrefManager::ProductsBoughtInShopCount() + 1);
        unlock.Commit();
    }
    OnProductBought.Invoke(item);
    return true;
}

bool ShopPurchase::Select(ItemShopType type, int index) {
    if (SelectedIndex(type) == index) return false;
    ForceSelect(type, index);
    return true;
}

void ShopPurchase::ForceSelect(ItemShopType type, int index) {
    PrefManager::SetInt(ShopKeys::CurSelectedItem(type), index);
    Apply(type, index);
    const bool inBundle = IsItemInComboList && IsItemInComboList(type, index);
    if (!inBundle && DoNotUseCombo) DoNotUseCombo();
    OnChangeItem.Invoke(type, index);
}

void ShopPurchase::Apply(ItemShopType type, int index) {
    WorkshopDecor* decor = WorkshopDecor::Instance();
    if (!decor) return;
    switch (type) {
        case ItemShopType::TABLE: decor->ChangeTableDecor(index); break;
        case ItemShopType::CURTAIN: decor->ChangeCurtainDecor(index); break;
        case ItemShopType::FLOWER: decor->ChangeFlowerDecor(index, true); break;
        case ItemShopType::TOY: decor->ChangeToyDecor(index, true); break;
    }
}

}  // namespace spindle
