#include "shop/ItemShopType.h"

#include "data/PrefManager.h"

namespace spindle {

std::string_view ItemShopTypeName(ItemShopType type) {
    switch (type) {
        case ItemShopType::TABLE: return "TABLE";
        case ItemShopType::CURTAIN: return "CURTAIN";
        case ItemShopType::FLOWER: return "FLOWER";
        case ItemShopType::TOY: return "TOY";
    }
    return "TABLE";
}

std::optional<ItemShopType> ParseItemShopType(std::string_view name) {
    for (ItemShopType t : ALL_ITEM_SHOP_TYPES) {
        if (ItemShopTypeName(t) == name) return t;
    }
    return std::nullopt;
}

int RankOfBuyType(ItemShopBuyType buyType) {
    const int v = static_cast<int>(buyType);
    return v > RankOffset && v <= RankOffset + 10 ? v - RankOffset : 0;
}

std::optional<ItemShopBuyType> ParseItemShopBuyType(std::string_view name) {
    if (name == "COIN") return ItemShopBuyType::COIN;
    if (name == "REWARD") return ItemShopBuyType::REWARD;
    if (name == "DAY_3") return ItemShopBuyType::DAY_3;
    if (name == "DAY_7") return ItemShopBuyType::DAY_7;
    constexpr std::string_view rank = "RANK_";
    if (name.substr(0, rank.size()) != rank) return std::nullopt;
    const std::string_view digits = name.substr(rank.size());
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 10 || (digits.size() == 2 && digits[0] == '0')) return std::nullopt;
    return static_cast<ItemShopBuyType>(RankOffset + n);
}

namespace ShopKeys {

std::string IsBoughtItem(ItemShopType type, int index) {
    return PrefManager::Key(PrefManager::KEY_IS_BOUGHT_ITEM, ItemShopTypeName(type), index);
}

std::string CurSelectedItem(ItemShopType type) {
    return PrefManager::Key(PrefManager::KEY_CUR_SELECTED_ITEM, ItemShopTypeName(type));
}

std::string IsOwnedHilt(int hiltIndex) { return PrefManager::Key(PrefManager::KEY_IS_OWNED_HILT, hiltIndex); }

}  // namespace ShopKeys

}  // namespace spindle
