#include "shop/MissionBuyProductInShop.h"

#include "data/PrefManager.h"

namespace spindle {

MissionBuyProductInShop::MissionBuyProductInShop(std::string description, int rewardCoin, int productsCount,
                                                 std::function<void()> findAction)
    : Mission(MissionType::Achievement, std::move(description), rewardCoin, std::move(findAction)),
      productsCount(productsCount),
      keyIsReceived(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_BUY_PRODUCTS_IN_SHOP, productsCount)) {
}

bool MissionBuyProductInShop::IsRewardReceived() const { return PrefManager::GetBool(keyIsReceived, false); }

void MissionBuyProductInShop::SetIsRewardReceived(bool value) {
    if (value) PrefManager::SetBool(keyIsReceived, true);
}

float MissionBuyProductInShop::GetProgress() const {
    if (IsRewardReceived()) return 1.0f;
    return Ratio(PrefManager::ProductsBoughtInShopCount(), productsCount);
}

}  // namespace spindle
