#pragma once
// Decoration categories and how a shop item is unlocked, with the preference
// keys built from them. The category names go into keys exactly as written.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace spindle {

enum class ItemShopType { TABLE = 0, CURTAIN = 1, FLOWER = 2, TOY = 3 };

inline constexpr int ITEM_SHOP_TYPE_COUNT = 4;
inline constexpr std::array<ItemShopType, ITEM_SHOP_TYPE_COUNT> ALL_ITEM_SHOP_TYPES = {
    ItemShopType::TABLE, ItemShopType::CURTAIN, ItemShopType::FLOWER, ItemShopType::TOY};

// Locked items are unlocked by coins, a rewarded advert, the calendar (day 3 or
// day 7) or a rank reward; rank n is RankOffset + n.
enum class ItemShopBuyType {
    COIN = 0,
    REWARD = 1,
    DAY_3 = 2,
    DAY_7 = 3,
    RANK_1 = 101,
    RANK_2 = 102,
    RANK_3 = 103,
    RANK_4 = 104,
    RANK_5 = 105,
    RANK_6 = 106,
    RANK_7 = 107,
    RANK_8 = 108,
    RANK_9 = 109,
    RANK_10 = 110,
};

inline constexpr int RankOffset = 100;

// "TABLE", "CURTAIN", "FLOWER", "TOY".
std::string_view ItemShopTypeName(ItemShopType type);
// The inverse of ItemShopTypeName; none for any other text.
std::optional<ItemShopType> ParseItemShopType(std::string_view name);
// The buy type's rank n (1..10), or 0 when it is no rank lock.
int RankOfBuyType(ItemShopBuyType buyType);
// The buy type from its stored name ("COIN", "REWARD", "DAY_3", "DAY_7", "RANK_1".."RANK_10").
std::optional<ItemShopBuyType> ParseItemShopBuyType(std::string_view name);

// Preference keys of decorations and hilt skins.
namespace ShopKeys {
// "key_is_bought_item_<TYPE>_<index>": owned.
std::string IsBoughtItem(ItemShopType type, int index);
// "key_cur_selected_item_<TYPE>": the selected index of the category.
std::string CurSelectedItem(ItemShopType type);
// "key_is_owned_hilt_<index>" (-1 is the plain hilt).
std::string IsOwnedHilt(int hiltIndex);
}  // namespace ShopKeys

}  // namespace spindle
