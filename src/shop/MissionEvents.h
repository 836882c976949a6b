#pragma once
// The analytics events of the mission panel.
#include <string>

#include "shop/MissionType.h"

namespace spindle {

struct MissionEvents {
    static constexpr const char* SCREEN = "mission";
    // "daily_quest_3_claim", "achievement_12_do"; n is the 1-based position.
    static std::string ButtonId(MissionType type, int n, const char* action);
    // "daily_quest_complete_all" or "achievement_complete_all".
    static std::string CompleteAllId(MissionType type);

    static void LogScreenView();
    static void LogSelect(const std::string& buttonId);
    // "tarn_mission" with status "do" or "claim".
    static void LogMission(MissionType type, int n, const char* status);
    // "tarn_earn_virtual_currency" at "claim" or "complete_all".
    static void LogEarn(const char* earnPosition, MissionType type, int coins);
    // "tarn_tutorial_complete" for the mission tutorial.
    static void LogTutorialComplete();
};

}  // namespace spindle
