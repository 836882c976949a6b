#pragma once
// The analytics identifiers and events of the shop, in one place.
#include <string>

#include "shop/ItemShopType.h"

namespace spindle {

class ShopAnalytics {
public:
    // "tree_{n}" for flower pots, "{type}_{n}" otherwise (n = index + 1): table item 2 is "table_3".
    static std::string ItemId(ItemShopType type, int index);
    // The rewarded-advert id: "{n}" alone for flower pots, the item id otherwise.
    static std::string RewardId(ItemShopType type, int index);
    // "select_content" with the rank, screen and button.
    static void SelectContent(const std::string& screen, const std::string& button);
    static void ScreenView(const std::string& screen);
    // "reward_prompt", "reward_show" or "reward_complete" with the rank, reward id and screen.
    static void Reward(const char* event, const std::string& rewardId, const std::string& screen);
    static void Tutorial(const char* event, const std::string& name);
};

}  // namespace spindle
