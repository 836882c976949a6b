// The bot's verdict on a run: a level that never gets going overruns its
// frame budget, is reported unfinished with the stage it was stuck in, and
// the run ends with its own exit code.
#include "bot/BotFixture.h"
#include "bot/PlayerBot.h"
#include "engine/core/SceneManager.h"
#include "home/HomeScene.h"

namespace spindle::bot::test {
namespace {

class PlayerBotTest : public BotTest {
protected:
    PlayerBot* MakeBot(int levels, int budget) {
        engine::GameObject* go = engine::GameObject::Create("PlayerBot");
        engine::DontDestroyOnLoad(go);
        auto* bot = go->AddComponent<PlayerBot>();
        bot->Configure({levels, "", budget, 1});
        return bot;
    }
    void RunUntilDone(PlayerBot* bot, int limit) {
        for (int i = 0; i < limit && !bot->Done(); ++i) Tick();
    }
};

TEST_F(PlayerBotTest, ALevelThatNeverStartsOverrunsItsBudget) {
    // The order is taken at home, then a play scene with nothing in it: no stage ever begins.
    engine::SceneManager::Register(HomeScene::kSceneName, HomeScene::kBuildIndex, [] { HomeScene::Build(); });
    engine::SceneManager::Register("PlayScene", 2, [] { engine::GameObject::Create("Empty"); });
    engine::SceneManager::LoadScene(HomeScene::kSceneName);
    engine::SceneManager::ProcessPendingLoad();
    PlayerBot* bot = MakeBot(2, 400);
    RunUntilDone(bot, 900);
    ASSERT_TRUE(bot->Done());
    EXPECT_EQ(bot->ExitCode(), PlayerBot::EXIT_LEVEL_UNFINISHED);
    EXPECT_TRUE(eng->QuitRequested());
    ASSERT_EQ(bot->Reports().size(), 1u) << "the run stops at the first unfinished level";
    const LevelReport& r = bot->Reports()[0];
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.stuckIn, "loading");
    EXPECT_EQ(r.level, 1);
    EXPECT_GT(r.patternId, 0) << "an order was taken at the order panel";
    EXPECT_EQ(r.offer, 100);
    EXPECT_EQ(r.frames, 401);
}

TEST_F(PlayerBotTest, WithoutAPlaySceneTheRunEndsAtOnce) {
    PlayerBot* bot = MakeBot(1, 100);
    RunUntilDone(bot, 10);
    ASSERT_TRUE(bot->Done());
    EXPECT_EQ(bot->ExitCode(), PlayerBot::EXIT_NO_PLAY_SCENE);
    EXPECT_TRUE(bot->Reports().empty());
}

TEST(ResultsActionTest, ClaimClaimX3KeepReplayInTurn) {
    const ResultsAction expected[] = {ResultsAction::Claim, ResultsAction::ClaimX3, ResultsAction::Keep,
                                      ResultsAction::Replay, ResultsAction::Claim};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayerBot::ActionFor(i), expected[i]) << i;
}

}  // namespace
}  // namespace spindle::bot::test
