#pragma once
// "Complete all Daily Quests": the share of the other daily quests (all but
// the last of the list, which is this one) that are complete or claimed.
#include <memory>
#include <vector>

#include "shop/Mission.h"

namespace spindle {

class MissionCompleteAllDailyTask : public Mission {
public:
    // `dailyMissions` is the list this mission ends; it must outlive it.
    MissionCompleteAllDailyTask(std::string description, int rewardCoin,
                                const std::vector<std::unique_ptr<Mission>>* dailyMissions,
                                std::function<void()> findAction = {});

    bool IsRewardReceived() const override { return IsReceivedToday(keyReceivedDate); }
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    void SaveState() override {}

private:
    const std::vector<std::unique_ptr<Mission>>* dailyMissions;
    std::string keyReceivedDate;
};

}  // namespace spindle
