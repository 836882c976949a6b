#pragma once
// "Buy 5 products in the shop" and up: decorations bought or unlocked in the shop.
#include "shop/Mission.h"

namespace spindle {

class MissionBuyProductInShop : public Mission {
public:
    MissionBuyProductInShop(std::string description, int rewardCoin, int productsCount,
                            std::function<void()> findAction = {});

    int ProductsCount() const { return productsCount; }

    bool IsRewardReceived() const override;
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    void SaveState() override {}

private:
    int productsCount;
    std::string keyIsReceived;
};

}  // namespace spindle
