#include "shop/MissionFirstLoginInDay.h"

#include "data/PrefManager.h"

namespace spindle {

MissionFirstLoginInDay::MissionFirstLoginInDay(std::string description, int rewardCoin,
                                               std::function<void()> findAction)
    : Mission(MissionType::Daily, std::move(description), rewardCoin, std::move(findAction)),
      keyReceivedDate(PrefManager::KEY_RECEIVED_REWARD_MISSION_LOGIN_IN_DAY_DATE) {}

void MissionFirstLoginInDay::SetIsRewardReceived(bool value) {
    if (value) StoreToday(keyReceivedDate);
}

}  // namespace spindle
