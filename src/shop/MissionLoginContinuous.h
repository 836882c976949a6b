#pragma once
// "Login 5 days" and up: the consecutive-day login streak kept by start-up.
#include "shop/Mission.h"

namespace spindle {

class MissionLoginContinuous : public Mission {
public:
    MissionLoginContinuous(std::string description, int rewardCoin, int daysCountGoal,
                           std::function<void()> findAction = {});

    int DaysCountGoal() const { return daysCountGoal; }

    bool IsRewardReceived() const override;
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    // Remembers that the streak reached the goal (a later gap does not undo it).
    void SaveState() override;

private:
    int daysCountGoal;
    std::string keyIsReceived;
    std::string keyIsComplete;
};

}  // namespace spindle
