#pragma once
// The games service on a desktop: a local sign-in that answers after a delay
// (and can be told to fail), achievements and one leaderboard per id kept in
// SQLite (games.db in the data folder), and a field of rival players that is
// the same on every machine and every run. Work runs on the service's own
// thread; answers go through GamesService::Deliver.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/games/GamesService.h"

struct sqlite3;

namespace spindle::platform {

struct GamesSettings {
    float latency = 0.5f;  // seconds before an answer
    bool failSignIn = false;
    int rivals = 60;       // players on the leaderboard besides the player
    uint32_t seed = 1207;  // the field of rivals follows from it
};

class LocalGamesService : public GamesService {
public:
    static constexpr const char* PLAYER_ID = "local_player";
    static constexpr const char* PLAYER_NAME = "Player";

    // Parses "fail=1,latency=0.5,rivals=60"; unknown keys are ignored.
    static GamesSettings ParseSettings(const std::string& text);

    LocalGamesService();
    ~LocalGamesService() override;
    // The folder that holds games.db, and the settings; signs the player out.
    void Configure(const std::string& dataDir, const GamesSettings& settings);

    void Authenticate(std::function<void(SignInStatus)> done) override;
    bool IsAuthenticated() const override;
    std::string UserId() const override;
    std::string UserDisplayName() const override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
    void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void LoadScores(const std::string& leaderboardId, int rowCount,
                    std::function<void(LeaderboardScoreData)> done) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<UserProfile>)> done) override;

    // The rival field for a leaderboard as it is seeded (tests).
    static std::vector<std::pair<std::string, int64_t>> RivalField(const GamesSettings& s,
                                                                   const std::string& leaderboardId);
    static std::string RivalName(uint32_t seed, int index);

private:
    void Post(std::function<void()> job);
    void WorkerLoop();
    // Worker thread only.
    bool OpenDb();
    void CloseDb();
    void SeedLeaderboard(const std::string& leaderboardId);
    bool Exec(const char* sql);

    mutable std::mutex lock_;
    std::condition_variable wake_;
    struct Job {
        double due;
        std::function<void()> fn;
    };
    std::deque<Job> jobs_;
    bool stop_ = false;
    bool signedIn_ = false;
    std::string dataDir_;
    GamesSettings settings_;
    sqlite3* db_ = nullptr;  // worker thread only
    std::thread worker_;
};

}  // namespace spindle::platform
