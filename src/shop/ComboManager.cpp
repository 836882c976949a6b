#include "shop/ComboManager.h"

#include <stdexcept>

#include "data/PrefManager.h"
#include "data/Utility.h"

namespace spindle {

namespace {

ComboData Bundle(const char* id, int hilt, int curtain, int flower, int table, int toy) {
    ComboData c;
    c.ComboId = id;
    c.HiltIndex = hilt;
    c.ItemDataList = {{ItemShopType::CURTAIN, curtain},
                      {ItemShopType::FLOWER, flower},
                      {ItemShopType::TABLE, table},
                      {ItemShopType::TOY, toy}};
    return c;
}

}  // namespace

const std::vector<ComboData>& ComboManager::Bundles() {
    static const std::vector<ComboData> bundles = {
        Bundle(Utility::COMBO_1_ID, 3, 14, 7, 5, 12),
        Bundle(Utility::COMBO_2_ID, 4, 7, 9, 7, 15),
        Bundle(Utility::COMBO_3_ID, 5, 10, 12, 10, 9),
    };
    return bundles;
}

const ComboData& ComboManager::GetComboDataById(const std::string& id) {
    for (const ComboData& c : Bundles())
        if (c.ComboId == id) return c;
    throw std::invalid_argument("Combo id: " + id + " is not exist!");
}

bool ComboManager::IsItemInComboList(ItemShopType type, int index) {
    for (const ComboData& c : Bundles())
        if (c.IsItemInCombo(type, index)) return true;
    return false;
}

void ComboManager::DoNotUseCombo() { PrefManager::SetString(PrefManager::KEY_USING_COMBO_ID, ""); }

std::string ComboManager::UsingComboId() { return PrefManager::GetString(PrefManager::KEY_USING_COMBO_ID, ""); }

}  // namespace spindle
