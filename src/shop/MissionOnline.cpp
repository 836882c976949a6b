#include "shop/MissionOnline.h"

#include <cmath>
#include <optional>

#include "data/DateTime.h"
#include "data/PrefManager.h"
#include "engine/core/Time.h"

namespace spindle {

namespace {
// The day being counted and the process time at which it began for this run
// (0 for the day the run started on).
std::optional<DateTime> countedDay;
double countedDayStart = 0;

void FollowDay() {
    const DateTime today = DateTime::Today();
    if (countedDay && *countedDay == today) return;
    countedDayStart = countedDay ? engine::Time::RealtimeSinceStartup() : 0.0;
    countedDay = today;
}
}  // namespace

MissionOnline::MissionOnline(MissionType type, std::string description, int rewardCoin, float onlineTimeInSecondsGoal,
                             std::function<void()> findAction)
    : Mission(type, std::move(description), rewardCoin, std::move(findAction)),
      onlineTimeInSecondsGoal(onlineTimeInSecondsGoal),
      keyReceivedDate(
          PrefManager::Key(PrefManager::KEY_RECEIVED_REWARD_MISSION_ONLINE_IN_DAY_DATE, onlineTimeInSecondsGoal)),
      keyIsReceived(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_REWARD_MISSION_ONLINE, onlineTimeInSecondsGoal)),
      keyIsCompleteInDay(PrefManager::Key(PrefManager::KEY_IS_COMPLETE_MISSION_ONLINE_IN_DAY, onlineTimeInSecondsGoal)),
      keyIsCompleteForever(
          PrefManager::Key(PrefManager::KEY_IS_COMPLETE_MISSION_ONLINE_ACHIEVEMENT, onlineTimeInSecondsGoal)) {
    if (type == MissionType::Daily) ResetIfNotToday(keyIsCompleteInDay, true);
}

void MissionOnline::MarkRunStart() {
    countedDay = DateTime::Today();
    countedDayStart = 0;
}

bool MissionOnline::IsRewardReceived() const {
    if (missionType == MissionType::Daily) return IsReceivedToday(keyReceivedDate);
    return PrefManager::GetBool(keyIsReceived, false);
}

void MissionOnline::SetIsRewardReceived(bool value) {
    if (!value) return;
    if (missionType == MissionType::Daily)
        StoreToday(keyReceivedDate);
    else
        PrefManager::SetBool(keyIsReceived, true);
}

bool MissionOnline::IsCompleteFlag() const {
    if (missionType == MissionType::Daily) return GetDayBool(keyIsCompleteInDay);
    return PrefManager::GetBool(keyIsCompleteForever, false);
}

double MissionOnline::SecondsOnline() const {
    const double run = engine::Time::RealtimeSinceStartup();
    if (missionType != MissionType::Daily) return run;
    FollowDay();
    return run - countedDayStart;
}

float MissionOnline::GetProgress() const {
    if (IsRewardReceived() || IsCompleteFlag()) return 1.0f;
    return Ratio(SecondsOnline(), onlineTimeInSecondsGoal);
}

void MissionOnline::SaveState() {
    if (IsCompleteFlag()) return;
    if (onlineTimeInSecondsGoal > std::floor(SecondsOnline())) return;
    if (missionType == MissionType::Daily)
        SetDayBool(keyIsCompleteInDay, true);
    else
        PrefManager::SetBool(keyIsCompleteForever, true);
}

}  // namespace spindle
