#pragma once
// Products completed: "Complete 2 products" (daily, counted for the day) and
// "Complete 15 products", "Complete 5 products over 74%" (achievements,
// counting only products at or above the accuracy goal).
#include "shop/Mission.h"

namespace spindle {

class MissionCompleteProduct : public Mission {
public:
    MissionCompleteProduct(MissionType type, std::string description, int rewardCoin, int productsCountGoal,
                           int completeLevelInPercentGoal, std::function<void()> findAction = {});

    int ProductsCountGoal() const { return productsCountGoal; }
    int CompleteLevelInPercentGoal() const { return completeLevelInPercentGoal; }
    // The products this mission has counted (today's for a daily quest).
    int Count() const;

    // A finished level: `increasedProductsCount` products at `completeLevel`
    // percent accuracy. Achievements count it only at or above their goal.
    void UpdateCompleteProductCount(int increasedProductsCount, float completeLevel);

    bool IsRewardReceived() const override;
    // A daily claim also empties this quest's own day counter.
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    void SaveState() override {}

private:
    int productsCountGoal;
    int completeLevelInPercentGoal;
    std::string keyIsReceived;    // achievement
    std::string keyReceivedDate;  // daily
    std::string keyCountInDay;    // daily, day-stamped
    std::string keyCountAtLevel;  // achievement
};

}  // namespace spindle
