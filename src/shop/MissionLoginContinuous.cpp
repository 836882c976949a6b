#include "shop/MissionLoginContinuous.h"

#include "data/PrefManager.h"

namespace spindle {

MissionLoginContinuous::MissionLoginContinuous(std::string description, int rewardCoin, int daysCountGoal,
                                               std::function<void()> findAction)
    : Mission(MissionType::Achievement, std::move(description), rewardCoin, std::move(findAction)),
      daysCountGoal(daysCountGoal),
      keyIsReceived(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_LOGIN_CONTINUOUS, daysCountGoal)),
      keyIsComplete(PrefManager::Key(PrefManager::KEY_IS_COMPLETE_MISSION_LOGIN_CONTINUOUS, daysCountGoal)) {}

bool MissionLoginContinuous::IsRewardReceived() const { return PrefManager::GetBool(keyIsReceived, false); }

void MissionLoginContinuous::SetIsRewardReceived(bool value) {
    if (value) PrefManager::SetBool(keyIsReceived, true);
}

float MissionLoginContinuous::GetProgress() const {
    if (PrefManager::GetBool(keyIsComplete, false) || IsRewardReceived()) return 1.0f;
    return Ratio(PrefManager::LoginContinuousDaysCount(), daysCountGoal);
}

void MissionLoginContinuous::SaveState() {
    if (PrefManager::LoginContinuousDaysCount() >= daysCountGoal && !PrefManager::GetBool(keyIsComplete, false))
        PrefManager::SetBool(keyIsComplete, true);
}

}  // namespace spindle
