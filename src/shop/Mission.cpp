#include "shop/Mission.h"

#include <algorithm>

#include "data/DateTime.h"
#include "data/PrefManager.h"

namespace spindle {

namespace {
bool IsTodayStamp(const std::string& key) {
    const auto day = PrefManager::FindDate(Mission::DayKey(key));
    return day && DateTime::CalendarDaysBetween(*day, DateTime::Today()) == 0;
}
}  // namespace

Mission::Mission(MissionType type, std::string description, int rewardCoin, std::function<void()> findAction)
    : missionType(type),
      description(std::move(description)),
      rewardCoin(rewardCoin),
      findAction(std::move(findAction)) {}

void Mission::Find() const {
    if (findAction) findAction();
}

std::string Mission::DayKey(const std::string& key) { return key + "_day"; }

int Mission::GetDayInt(const std::string& key) { return IsTodayStamp(key) ? PrefManager::GetInt(key, 0) : 0; }

void Mission::SetDayInt(const std::string& key, int value) {
    PrefManager::SetInt(key, value);
    PrefManager::SetDate(DayKey(key), DateTime::Today());
}

bool Mission::GetDayBool(const std::string& key) { return IsTodayStamp(key) && PrefManager::GetBool(key, false); }

void Mission::SetDayBool(const std::string& key, bool value) {
    PrefManager::SetBool(key, value);
    PrefManager::SetDate(DayKey(key), DateTime::Today());
}

void Mission::ResetIfNotToday(const std::string& key, bool isBool) {
    if (IsTodayStamp(key)) return;
    if (isBool)
        SetDayBool(key, false);
    else
        SetDayInt(key, 0);
}

bool Mission::IsReceivedToday(const std::string& dateKey) {
    const DateTime paid = PrefManager::GetDate(dateKey, DateTime::Yesterday());
    return DateTime::CalendarDaysBetween(paid, DateTime::Today()) <= 0;
}

void Mission::StoreToday(const std::string& dateKey) { PrefManager::SetDate(dateKey, DateTime::Today()); }

float Mission::Ratio(double value, double goal) {
    if (goal <= 0) return 1.0f;
    return static_cast<float>(std::clamp(value / goal, 0.0, 1.0));
}

}  // namespace spindle
