#include "shop/MissionEvents.h"

#include <cstdint>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "services/AnalyticsManager.h"

namespace spindle {

namespace {
using P = AnalyticsManager::Parameter;
P Str(const char* name, const std::string& v) { return {name, v}; }
P Int(const char* name, int v) { return {name, static_cast<int64_t>(v)}; }
std::string RankTitle() { return Utility::RANK_TITLES[static_cast<size_t>(PrefManager::GetCurrentRankIndex())]; }
}  // namespace

std::string MissionEvents::ButtonId(MissionType type, int n, const char* action) {
    return std::string(MissionKindName(type)) + "_" + std::to_string(n) + "_" + action;
}

std::string MissionEvents::CompleteAllId(MissionType type) {
    return std::string(MissionKindName(type)) + "_complete_all";
}

void MissionEvents::LogScreenView() { AnalyticsManager::LogEvent("screen_view", {Str("screen_name", SCREEN)}); }

void MissionEvents::LogSelect(const std::string& buttonId) {
    AnalyticsManager::LogEvent("select_content",
                               {Str("rank", RankTitle()), Str("screen_name", SCREEN), Str("button_id", buttonId)});
}

void MissionEvents::LogMission(MissionType type, int n, const char* status) {
    AnalyticsManager::LogEvent("tarn_mission", {Str("ranking", RankTitle()), Str("mission", MissionKindName(type)),
                                                Str("mission_id", std::to_string(n)), Str("status", status)});
}

void MissionEvents::LogEarn(const char* earnPosition, MissionType type, int coins) {
    // "accuracy" has no value for a mission reward.
    AnalyticsManager::LogEvent("tarn_earn_virtual_currency",
                               {Str("rank", RankTitle()), Str("screen_name", SCREEN),
                                Str("earn_position", earnPosition), Str("offer_type", MissionKindName(type)),
                                Str("accuracy", ""), Int("offer_value", coins), Int("earn_value", coins)});
}

void MissionEvents::LogTutorialComplete() {
    AnalyticsManager::LogEvent("tarn_tutorial_complete", {Str("tutorial_name", SCREEN)});
}

}  // namespace spindle
