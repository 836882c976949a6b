#pragma once
// Daily quests come back every day; achievements are claimed once for ever.
#include <cstdint>

namespace spindle {

enum class MissionType : int32_t { Daily = 0, Achievement = 1 };

// The mission kind as analytics name it: "daily_quest" or "achievement".
inline const char* MissionKindName(MissionType type) {
    return type == MissionType::Daily ? "daily_quest" : "achievement";
}

}  // namespace spindle
