#include "shop/MissionSpendCoin.h"

#include <climits>

#include "data/PrefManager.h"

namespace spindle {

MissionSpendCoin::MissionSpendCoin(MissionType type, std::string description, int rewardCoin, int spendCoinGoal,
                                   std::function<void()> findAction)
    : Mission(type, std::move(description), rewardCoin, std::move(findAction)),
      spendCoinGoal(spendCoinGoal),
      keyReceivedDate(PrefManager::Key(PrefManager::KEY_RECEIVED_REWARD_MISSION_SPEND_COIN_IN_DAY_DATE, spendCoinGoal)),
      keyIsReceived(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_SPEND_COIN, spendCoinGoal)),
      keySpentInDay(PrefManager::Key(PrefManager::KEY_TOTAL_COIN_SPENT_IN_DAY, spendCoinGoal)) {
    if (type == MissionType::Daily) ResetIfNotToday(keySpentInDay, false);
}

int MissionSpendCoin::Spent() const {
    if (missionType == MissionType::Daily) return GetDayInt(keySpentInDay);
    return PrefManager::TotalCoinSpent();
}

void MissionSpendCoin::UpdateSpendCoin(int increasedCoinsCount) {
    if (missionType != MissionType::Daily || increasedCoinsCount <= 0) return;
    const long long sum = static_cast<long long>(GetDayInt(keySpentInDay)) + increasedCoinsCount;
    SetDayInt(keySpentInDay, sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

bool MissionSpendCoin::IsRewardReceived() const {
    if (missionType == MissionType::Daily) return IsReceivedToday(keyReceivedDate);
    return PrefManager::GetBool(keyIsReceived, false);
}

void MissionSpendCoin::SetIsRewardReceived(bool value) {
    if (!value) return;
    if (missionType == MissionType::Daily) {
        SetDayInt(keySpentInDay, 0);
        StoreToday(keyReceivedDate);
    } else {
        PrefManager::SetBool(keyIsReceived, true);
    }
}

float MissionSpendCoin::GetProgress() const {
    if (IsRewardReceived()) return 1.0f;
    return Ratio(Spent(), spendCoinGoal);
}

}  // namespace spindle
