#pragma once
// Coins spent: "Spend 300 coins" (daily, today's spending) and "Spend 1000
// coins" and up (achievements, on the all-time total). The total itself grows
// in the coin setter, once per spend, however many spend missions exist.
#include "shop/Mission.h"

namespace spindle {

class MissionSpendCoin : public Mission {
public:
    MissionSpendCoin(MissionType type, std::string description, int rewardCoin, int spendCoinGoal,
                     std::function<void()> findAction = {});

    int SpendCoinGoal() const { return spendCoinGoal; }
    // Coins counted: today's for a daily quest, the all-time total otherwise.
    int Spent() const;

    // `increasedCoinsCount` coins were just spent: adds them to today's count
    // of a daily quest (achievements read the total and need nothing).
    void UpdateSpendCoin(int increasedCoinsCount);

    bool IsRewardReceived() const override;
    // A daily claim also empties this quest's day counter.
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    void SaveState() override {}

private:
    int spendCoinGoal;
    std::string keyReceivedDate;  // daily
    std::string keyIsReceived;    // achievement
    std::string keySpentInDay;    // daily, day-stamped
};

}  // namespace spindle
