#pragma once
// The decorations the shop sells, per category in shop order (the index is
// the position; item 0 is the category's default), loaded once from
// data/shop_items.json and shared read-only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "shop/ItemShopType.h"

namespace spindle {

struct ShopItemData {
    ItemShopType type = ItemShopType::TABLE;
    int itemIndex = 0;
    ItemShopBuyType buyType = ItemShopBuyType::COIN;
    int price = 0;      // coins, for COIN items
    std::string name;   // "Walnut desk"
    std::string image;  // the shop picture ("home/decor/table_1_walnut"); empty for "none" items
};

class ShopCatalog {
public:
    // The fewest items per category: what the bundles, the calendar and the rank
    // rewards refer to. Curtains are exactly this many (one per skin).
    static constexpr std::array<int, ITEM_SHOP_TYPE_COUNT> MIN_ITEMS = {11, 15, 16, 17};

    const std::vector<ShopItemData>& Items(ItemShopType type) const { return items_[static_cast<size_t>(type)]; }
    int Count(ItemShopType type) const { return static_cast<int>(Items(type).size()); }
    // The item, or nullptr outside the category.
    const ShopItemData* Find(ItemShopType type, int index) const;

    // A checked catalogue: counts, buy types, prices (coin items above 0, the
    // default item free), names and pictures. On a bad file `error` says what.
    static std::optional<ShopCatalog> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    // The game's catalogue, loaded on first use; empty (reported once) when bad.
    static const ShopCatalog& Default();

private:
    std::array<std::vector<ShopItemData>, ITEM_SHOP_TYPE_COUNT> items_;
};

}  // namespace spindle
