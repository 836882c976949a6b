#pragma once
// The rank rewards' rules, apart from the reward list: rank i's reward can be
// claimed once the player has left rank i (reached rank i + 1), the last one
// once FINAL_RANK_THRESHOLD products are done; claiming stores the flag and
// owns and chooses the decoration, in one commit.
#include <array>

#include "shop/ItemShopType.h"

namespace spindle {

class RankRewardRules {
public:
    static constexpr int RANKS = 10;
    enum class State { Locked, Claimable, Claimed };

    struct Reward {
        bool isDecoration = false;  // false: the farewell toast of the last rank
        ItemShopType type = ItemShopType::TOY;
        int index = 0;
        const char* itemId = "";  // the analytics "item_id"
    };
    static constexpr std::array<Reward, RANKS> REWARDS = {{
        {true, ItemShopType::FLOWER, 15, "tree_16"},
        {true, ItemShopType::TOY, 12, "toy_13"},
        {true, ItemShopType::FLOWER, 7, "tree_8"},
        {true, ItemShopType::CURTAIN, 5, "curtain_6"},
        {true, ItemShopType::TOY, 5, "toy_6"},
        {true, ItemShopType::TOY, 16, "toy_17"},
        {true, ItemShopType::TOY, 13, "toy_14"},
        {true, ItemShopType::TOY, 15, "toy_16"},
        {true, ItemShopType::TOY, 14, "toy_15"},
        {false, ItemShopType::TOY, 0, "tarn_gift"},
    }};
    static constexpr const char* FAREWELL_TOAST = "End game!!! Hahaha ^-^";

    static bool IsClaimed(int rankIndex);
    static State StateOf(int rankIndex);
    // Stores the claim and grants a decoration (owned and chosen). False, with
    // nothing changed, unless the row is claimable.
    static bool Claim(int rankIndex);
    // The row's text: the rank's message with "{0}" replaced by the product
    // count at which the reward unlocks; the last rank's message unchanged.
    static std::string MissionText(int rankIndex);
};

}  // namespace spindle
