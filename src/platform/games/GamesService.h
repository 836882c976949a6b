#pragma once
// The games service: sign-in, achievement progress, a public leaderboard and
// the profiles of the players on it. Every operation is asynchronous and
// answers through the dispatcher (the game installs its main-thread queue, so
// callbacks run on the main thread in a later frame). Calls made while signed
// out fail. On a desktop the local stand-in (LocalGamesService) serves it.
//
//   GamesService::Get().Authenticate([](SignInStatus s) { ... });
//   GamesService::Get().ReportScore(3, GamesServiceIds::leaderboard_rankleaderboard, [](bool ok) {});
//   GamesService::Get().LoadScores(id, 25, [](const LeaderboardScoreData& d) { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spindle::platform {

enum class SignInStatus { Success, Canceled, InternalError };

struct LeaderboardScore {
    std::string userId;
    int64_t value = 0;
    int rank = 0;  // 1 = first
};

// The answer of a top-scores load; `valid` is false when the load failed.
struct LeaderboardScoreData {
    bool valid = false;
    std::vector<LeaderboardScore> scores;
    std::optional<LeaderboardScore> playerScore;  // the signed-in player's own entry, if any
};

struct UserProfile {
    std::string id;
    std::string userName;
};

struct AchievementState {
    std::string id;
    double percentCompleted = 0;  // 0..100
    bool completed = false;
};

class GamesService {
public:
    using Dispatcher = std::function<void(std::function<void()>)>;
    virtual ~GamesService() = default;

    // The backend in use (the local stand-in unless replaced).
    static GamesService& Get();
    // Replaces the backend (tests, a phone build); nullptr restores a fresh local one.
    static void SetBackend(std::unique_ptr<GamesService> backend);
    // Where answers are delivered; without one they run on the service's own thread.
    static void SetDispatcher(Dispatcher dispatcher);
    // Hands `fn` to the dispatcher (backends call it for every answer).
    static void Deliver(std::function<void()> fn);

    virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in player's id and display name; empty while signed out.
    virtual std::string UserId() const = 0;
    virtual std::string UserDisplayName() const = 0;

    // Progress 0..100; 100 completes the achievement. Progress never goes back.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool ok)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;
    // Keeps the player's best score on the leaderboard.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool ok)> done) = 0;
    // The top `rowCount` public all-time scores.
    virtual void LoadScores(const std::string& leaderboardId, int rowCount,
                            std::function<void(LeaderboardScoreData)> done) = 0;
    // Profiles of the given ids that exist, in the order asked.
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(std::vector<UserProfile>)> done) = 0;
};

}  // namespace spindle::platform
