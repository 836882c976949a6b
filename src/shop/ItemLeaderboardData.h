#pragma once
// One line of the leaderboard: a player's name, the medal of their rank
// (the score is a rank index) and their position.
#include <climits>
#include <string>

namespace spindle {

struct ItemLeaderboardData {
    std::string Username;
    int MedalIndex = 0;
    bool IsPlayer = false;
    int Rank = INT_MAX;  // 1 = first; INT_MAX: no position
};

}  // namespace spindle
