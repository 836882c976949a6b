#pragma once
// Time online: "5 minutes online" (daily) and "One Hour of gaming" and the
// like (achievements). Time counts from the start of the process, so a goal
// is reached within one run; once reached it is written down and stays
// complete (for the day, or for good).
#include "shop/Mission.h"

namespace spindle {

class MissionOnline : public Mission {
public:
    MissionOnline(MissionType type, std::string description, int rewardCoin, float onlineTimeInSecondsGoal,
                  std::function<void()> findAction = {});

    float OnlineTimeInSecondsGoal() const { return onlineTimeInSecondsGoal; }

    bool IsRewardReceived() const override;
    void SetIsRewardReceived(bool value) override;
    float GetProgress() const override;
    // Sets the completion flag once the goal has been reached in this run.
    void SaveState() override;

    // Seconds of real time this run counts: since the process started, and
    // for a daily quest since the day began if it began during the run, so
    // a run left going past midnight starts the new day from zero.
    double SecondsOnline() const;
    // A new run begins today (its time counts from the process start).
    static void MarkRunStart();

private:
    bool IsCompleteFlag() const;

    float onlineTimeInSecondsGoal;
    std::string keyReceivedDate;       // daily
    std::string keyIsReceived;         // achievement
    std::string keyIsCompleteInDay;    // daily, day-stamped
    std::string keyIsCompleteForever;  // achievement
};

}  // namespace spindle
