#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/games/LocalGamesService.h"

using namespace spindle::platform;

namespace {

// Collects answers delivered from the service's thread and lets the test wait for them.
class Inbox {
public:
    void Put(std::function<void()> fn) {
        std::lock_guard<std::mutex> g(m_);
        q_.push_back(std::move(fn));
        cv_.notify_all();
    }
    // Runs delivered answers until `n` have run; false on a time-out.
    bool Run(int n = 1) {
        for (int done = 0; done < n; ++done) {
            std::unique_lock<std::mutex> l(m_);
            if (!cv_.wait_for(l, std::chrono::seconds(5), [&] { return !q_.empty(); })) return false;
            auto fn = std::move(q_.front());
            q_.erase(q_.begin());
            l.unlock();
            fn();
        }
        return true;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> q_;
};

class GamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("games-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        GamesService::SetDispatcher([this](std::function<void()> fn) { inbox.Put(std::move(fn)); });
    }
    void TearDown() override {
        GamesService::SetDispatcher(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<LocalGamesService> Make(const std::string& sub, GamesSettings s = Fast()) {
        auto g = std::make_unique<LocalGamesService>();
        g->Configure((dir / sub).string(), s);
        return g;
    }
    static GamesSettings Fast() {
        GamesSettings s;
        s.latency = 0;
        s.rivals = 30;
        return s;
    }
    SignInStatus SignIn(LocalGamesService& g) {
        SignInStatus status = SignInStatus::Canceled;
        g.Authenticate([&](SignInStatus s) { status = s; });
        EXPECT_TRUE(inbox.Run());
        return status;
    }
    LeaderboardScoreData Load(LocalGamesService& g, int rows) {
        LeaderboardScoreData out;
        g.LoadScores("board", rows, [&](LeaderboardScoreData d) { out = std::move(d); });
        EXPECT_TRUE(inbox.Run());
        return out;
    }
    std::filesystem::path dir;
    Inbox inbox;
};

TEST_F(GamesServiceTest, FailedSignInLeavesEveryCallFailing) {
    GamesSettings s = Fast();
    s.failSignIn = true;
    auto g = Make("a", s);
    EXPECT_EQ(SignIn(*g), SignInStatus::InternalError);
    EXPECT_FALSE(g->IsAuthenticated());
    EXPECT_EQ(g->UserId(), "");
    bool reported = true;
    g->ReportScore(3, "board", [&](bool ok) { reported = ok; });
    ASSERT_TRUE(inbox.Run());
    EXPECT_FALSE(reported);
    EXPECT_FALSE(Load(*g, 25).valid);
    EXPECT_EQ(LocalGamesService::ParseSettings("fail=1,latency=2").latency, 2.0f);
    EXPECT_TRUE(LocalGamesService::ParseSettings("fail=1").failSignIn);
}

TEST_F(GamesServiceTest, SignInAnswersLaterThroughTheDispatcher) {
    GamesSettings s = Fast();
    s.latency = 0.15f;
    auto g = Make("a", s);
    bool answered = false;
    const auto t0 = std::chrono::steady_clock::now();
    g->Authenticate([&](SignInStatus st) { answered = st == SignInStatus::Success; });
    EXPECT_FALSE(answered);
    ASSERT_TRUE(inbox.Run());
    EXPECT_TRUE(answered);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(140));
    EXPECT_EQ(g->UserId(), LocalGamesService::PLAYER_ID);
}

TEST_F(GamesServiceTest, RivalFieldIsTheSameEverywhereAndThePlayerRanksByBestScore) {
    auto a = Make("a");
    auto b = Make("b");
    ASSERT_EQ(SignIn(*a), SignInStatus::Success);
    ASSERT_EQ(SignIn(*b), SignInStatus::Success);
    const auto first = Load(*a, 10);
    const auto second = Load(*b, 10);
    ASSERT_TRUE(first.valid);
    ASSERT_EQ(first.scores.size(), 10u);
    for (size_t i = 0; i < first.scores.size(); ++i) {
        EXPECT_EQ(first.scores[i].userId, second.scores[i].userId);
        EXPECT_EQ(first.scores[i].value, second.scores[i].value);
        EXPECT_EQ(first.scores[i].rank, static_cast<int>(i) + 1);
        if (i > 0) { EXPECT_LE(first.scores[i].value, first.scores[i - 1].value); }
    }
    EXPECT_FALSE(first.playerScore.has_value());

    bool ok = false;
    a->ReportScore(9, "board", [&](bool r) { ok = r; });
    a->ReportScore(2, "board", [&](bool) {});  // lower: the best one stays
    ASSERT_TRUE(inbox.Run(2));
    EXPECT_TRUE(ok);
    const auto after = Load(*a, 25);
    ASSERT_TRUE(after.playerScore.has_value());
    EXPECT_EQ(after.playerScore->value, 9);
    // Rivals already at 9 got there first.
    int ahead = 0;
    for (const auto& sc : after.scores) ahead += sc.value == 9 && sc.userId != LocalGamesService::PLAYER_ID;
    EXPECT_EQ(after.playerScore->rank, ahead + 1);

    std::vector<UserProfile> users;
    a->LoadUsers({after.scores[0].userId, "nobody", LocalGamesService::PLAYER_ID},
                 [&](std::vector<UserProfile> u) { users = std::move(u); });
    ASSERT_TRUE(inbox.Run());
    ASSERT_EQ(users.size(), 2u);
    EXPECT_FALSE(users[0].userName.empty());
    EXPECT_EQ(users[1].id, LocalGamesService::PLAYER_ID);
}

TEST_F(GamesServiceTest, AchievementsAndScoresSurviveARestart) {
    {
        auto g = Make("a");
        ASSERT_EQ(SignIn(*g), SignInStatus::Success);
        g->ReportProgress("achievement_master", 40, [](bool) {});
        g->ReportProgress("achievement_master", 20, [](bool) {});  // progress never goes back
        g->ReportProgress("achievement_apprentice", 100, [](bool) {});
        g->ReportScore(4, "board", [](bool) {});
        ASSERT_TRUE(inbox.Run(4));
    }
    auto g = Make("a");
    ASSERT_EQ(SignIn(*g), SignInStatus::Success);
    std::vector<AchievementState> list;
    g->LoadAchievements([&](std::vector<AchievementState> l) { list = std::move(l); });
    ASSERT_TRUE(inbox.Run());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "achievement_apprentice");
    EXPECT_TRUE(list[0].completed);
    EXPECT_DOUBLE_EQ(list[1].percentCompleted, 40);
    EXPECT_FALSE(list[1].completed);
    const auto data = Load(*g, 5);
    ASSERT_TRUE(data.playerScore.has_value());
    EXPECT_EQ(data.playerScore->value, 4);
}

}  // namespace
