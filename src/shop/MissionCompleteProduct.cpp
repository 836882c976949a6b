#include "shop/MissionCompleteProduct.h"

#include <climits>

#include "data/PrefManager.h"

namespace spindle {

namespace {
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

MissionCompleteProduct::MissionCompleteProduct(MissionType type, std::string description, int rewardCoin,
                                               int productsCountGoal, int completeLevelInPercentGoal,
                                               std::function<void()> findAction)
    : Mission(type, std::move(description), rewardCoin, std::move(findAction)),
      productsCountGoal(productsCountGoal),
      completeLevelInPercentGoal(completeLevelInPercentGoal),
      keyIsReceived(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_COMPLETE_PRODUCTS, productsCountGoal,
                                     completeLevelInPercentGoal)),
      keyReceivedDate(
          PrefManager::Key(PrefManager::KEY_RECEIVED_REWARD_MISSION_COMPLETE_PRODUCTS_IN_DAY_DATE, productsCountGoal)),
      keyCountInDay(PrefManager::Key(PrefManager::KEY_COMPLETE_PRODUCTS_COUNT_IN_DAY, productsCountGoal)),
      keyCountAtLevel(PrefManager::Key(PrefManager::KEY_COMPLETE_PRODUCTS_WITH_COMPLETE_LEVEL_COUNT, productsCountGoal,
                                       completeLevelInPercentGoal)) {
    if (type == MissionType::Daily) ResetIfNotToday(keyCountInDay, false);
}

int MissionCompleteProduct::Count() const {
    if (missionType == MissionType::Daily) return GetDayInt(keyCountInDay);
    return PrefManager::GetInt(keyCountAtLevel, 0);
}

void MissionCompleteProduct::UpdateCompleteProductCount(int increasedProductsCount, float completeLevel) {
    if (missionType == MissionType::Daily) {
        SetDayInt(keyCountInDay, SaturatingAdd(GetDayInt(keyCountInDay), increasedProductsCount));
    } else if (completeLevel >= static_cast<float>(completeLevelInPercentGoal)) {
        PrefManager::SetInt(keyCountAtLevel,
                            SaturatingAdd(PrefManager::GetInt(keyCountAtLevel, 0), increasedProductsCount));
    }
}

bool MissionCompleteProduct::IsRewardReceived() const {
    if (missionType == MissionType::Daily) return IsReceivedToday(keyReceivedDate);
    return PrefManager::GetBool(keyIsReceived, false);
}

void MissionCompleteProduct::SetIsRewardReceived(bool value) {
    if (!value) return;
    if (missionType == MissionType::Daily) {
        SetDayInt(keyCountInDay, 0);
        StoreToday(keyReceivedDate);
    } else {
        PrefManager::SetBool(keyIsReceived, true);
    }
}

float MissionCompleteProduct::GetProgress() const {
    if (IsRewardReceived()) return 1.0f;
    return Ratio(Count(), productsCountGoal);
}

}  // namespace spindle
