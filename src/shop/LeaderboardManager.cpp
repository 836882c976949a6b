#include "shop/LeaderboardManager.h"

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "platform/games/GamesService.h"

namespace spindle {

void LeaderboardManager::ReportRank() {
    platform::GamesService::Get().ReportScore(PrefManager::GetCurrentRankIndex(),
                                              GamesServiceIds::leaderboard_rankleaderboard, [](bool) {});
}

void LeaderboardManager::Update() {
    if (reported_ || !Utility::IS_LOGGED_IN_GAMES_SERVICE) return;
    reported_ = true;
    ReportRank();
}

}  // namespace spindle
