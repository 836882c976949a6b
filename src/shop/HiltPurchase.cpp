#include "shop/HiltPurchase.h"

#include "data/HiltCatalog.h"
#include "data/PrefManager.h"

namespace spindle {

const HiltEntry* HiltPurchase::Entry(int hiltIndex) { return HiltCatalog::Default().ForSkin(hiltIndex); }

int HiltPurchase::CurrentHilt() { return PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1); }

bool HiltPurchase::IsOwnedHilt(int hiltIndex) {
    const HiltEntry* e = Entry(hiltIndex);
    if (!e) return false;
    return e->type != ItemHiltType::COIN || PrefManager::GetBool(ShopKeys::IsOwnedHilt(hiltIndex), false);
}

PurchaseResult HiltPurchase::BuyHiltByCoin(int hiltIndex) {
    const HiltEntry* e = Entry(hiltIndex);
    if (!e || e->type != ItemHiltType::COIN) return PurchaseResult::NotForCoins;
    if (IsOwnedHilt(hiltIndex)) return PurchaseResult::AlreadyOwned;
    const int balance = PrefManager::Coin();
    if (balance < e->coinPrice) return PurchaseResult::NotEnoughCoins;
    {
        PrefManager::Transaction purchase;
        PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, hiltIndex);
        PrefManager::SetBool(ShopKeys::IsOwnedHilt(hiltIndex), true);
        PrefManager::SetCoin(balance - e->coinPrice);
        purchase.Commit();
    }
    OnUsedHiltChange.Invoke(hiltIndex);
    return PurchaseResult::Bought;
}

bool HiltPurchase::UseHilt(int hiltIndex) {
    if (!IsOwnedHilt(hiltIndex)) return false;
    PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, hiltIndex);
    OnUsedHiltChange.Invoke(hiltIndex);
    return true;
}

}  // namespace spindle
