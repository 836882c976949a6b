#pragma once
// A decoration bundle: one table, curtain, flower pot and toy and one chisel
// hilt skin, switched on together. Every player owns all bundles.
#include <string>
#include <vector>

#include "shop/ItemShopType.h"

namespace spindle {

class ComboData {
public:
    struct ItemData {
        ItemShopType Type = ItemShopType::TABLE;
        int Index = 0;
    };

    std::string ComboId;
    int HiltIndex = 0;
    std::vector<ItemData> ItemDataList;

    // "key_is_bought_combo_<ComboId>".
    std::string KeyIsBoughtCombo() const;
    bool IsBought() const;
    bool IsItemInCombo(ItemShopType type, int index) const;

    // Marks the bundle, its four decorations, its hilt skin and every chisel owned.
    void OwnCombo() const;
    // Puts the bundle in use: its id, hilt skin and each item as its category's choice.
    void UseCombo() const;
};

}  // namespace spindle
