#include "shop/ComboData.h"

#include "data/PrefManager.h"
#include "data/Utility.h"

namespace spindle {

std::string ComboData::KeyIsBoughtCombo() const { return PrefManager::Key(PrefManager::KEY_IS_BOUGHT_COMBO, ComboId); }

bool ComboData::IsBought() const { return PrefManager::GetBool(KeyIsBoughtCombo(), false); }

bool ComboData::IsItemInCombo(ItemShopType type, int index) const {
    for (const ItemData& item : ItemDataList)
        if (item.Type == type && item.Index == index) return true;
    return false;
}

void ComboData::OwnCombo() const {
    PrefManager::Transaction tx;
    PrefManager::SetBool(KeyIsBoughtCombo(), true);
    for (const ItemData& item : ItemDataList) PrefManager::SetBool(ShopKeys::IsBoughtItem(item.Type, item.Index), true);
    PrefManager::SetBool(ShopKeys::IsOwnedHilt(HiltIndex), true);
    Utility::OwnAllChisels();
    tx.Commit();
}

void ComboData::UseCombo() const {
    PrefManager::Transaction tx;
    PrefManager::SetString(PrefManager::KEY_USING_COMBO_ID, ComboId);
    PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, HiltIndex);
    for (const ItemData& item : ItemDataList) PrefManager::SetInt(ShopKeys::CurSelectedItem(item.Type), item.Index);
    tx.Commit();
}

}  // namespace spindle
