#pragma once
// "Log in to the game": complete at once, claimable once a day.
#include "shop/Mission.h"

namespace spindle {

class MissionFirstLoginInDay : public Mission {
public:
    MissionFirstLoginInDay(std::string description, int rewardCoin, std::function<void()> findAction = {});

    bool IsRewardReceived() const override { return IsReceivedToday(keyReceivedDate); }
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override { return 1.0f; }
    void SaveState() override {}

private:
    std::string keyReceivedDate;
};

}  // namespace spindle
