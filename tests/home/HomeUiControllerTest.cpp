#include <functional>
#include <string>
#include <vector>

#include "data/PrefManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeFixture.h"
#include "ui/ShowHidable.h"

using namespace spindle;

namespace {

class HomeUiControllerTest : public testing_support::HomeTest {
protected:
    // A stand-in panel in the home canvas, for the parts that are not built here.
    static ShowHidable* Panel(const HomeScene::Parts& parts, const std::string& name) {
        engine::GameObject* go = engine::UiFactory::CreateObject(name, parts.canvas, {10, 10});
        go->SetActive(false);
        return go->AddComponent<ShowHidable>();
    }
    engine::SkeletonAnimation* Customer(HomeUiController* home) {
        return home->npcOfferList[static_cast<size_t>(Utility::CUR_NPC_OFFER_INDEX)].Get();
    }
    void Tap(engine::Vector2 screen) {
        engine::Input::Push({0, engine::PointerAction::Down, screen});
        Tick();
        engine::Input::Push({0, engine::PointerAction::Up, screen});
        Tick();
    }
};

TEST_F(HomeUiControllerTest, AfterTheTenthProductTheRankUpComesFirstThenTheReactionThenTheTip) {
    PrefManager::SetCurrentLevel(11);  // ten products done: rank 1 just reached
    PrefManager::SetCoinTip(990);
    Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = true;
    Utility::ShouldReceiveTip = true;
    Utility::IS_HAPPY_NPC = true;
    Utility::CurRewardCoin = 50;
    Utility::CUR_NPC_OFFER_INDEX = 2;
    std::vector<std::string> order;
    std::function<void()> confirm;
    HomeScene::AddExtension("rank-up", [&](const HomeScene::Parts& parts) {
        parts.home->showRankUp = [&](std::function<void()> confirmed) {
            order.push_back("rank-up");
            confirm = std::move(confirmed);
        };
    });
    HomeUiController* home = LoadHome();
    ASSERT_TRUE(home);
    engine::SkeletonAnimation* npc = Customer(home);
    auto watch = [&] {
        if (npc->gameObject()->ActiveInHierarchy() && npc->AnimationName() == "funny" &&
            (order.empty() || order.back() == "rank-up"))
            order.push_back("reaction");
        if (PrefManager::CoinTip() != 990 && order.back() != "tip") order.push_back("tip");
    };
    for (int i = 0; i < 240; ++i) {
        Tick();
        watch();
    }
    ASSERT_EQ(order, std::vector<std::string>{"rank-up"});  // the customer waits for the confirm
    EXPECT_FALSE(home->BottomNavObj()->ActiveSelf() && npc->gameObject()->ActiveInHierarchy());
    confirm();
    for (int i = 0; i < 600 && home->SequenceRunning(); ++i) {
        Tick();
        watch();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"rank-up", "reaction", "tip"}));
    EXPECT_FALSE(home->SequenceRunning());
    EXPECT_EQ(PrefManager::CoinTip(), 1000);  // 990 + 50
    EXPECT_FALSE(Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL);
    EXPECT_FALSE(Utility::ShouldReceiveTip);
    EXPECT_TRUE(home->BottomNavObj()->ActiveSelf());
    EXPECT_FALSE(home->NpcContainerObj()->ActiveSelf());
    EXPECT_EQ(home->tipSkeletonAnim->AnimationName(), "idle");
}

TEST_F(HomeUiControllerTest, TipsFillTheJarUpToItsLimit) {
    struct Case {
        int tip, reward, after;
    };
    for (const Case& c : {Case{990, 50, 1000}, Case{0, 150, 150}, Case{1000, 200, 1000}, Case{400, 450, 850}})
        EXPECT_EQ(HomeUiController::TipAfter(c.tip, c.reward), c.after) << c.tip << " + " << c.reward;
    EXPECT_EQ(HomeUiController::RankJustReached(11), 1);
    EXPECT_EQ(HomeUiController::RankJustReached(12), -1);
    EXPECT_EQ(HomeUiController::RankJustReached(301), 9);
    EXPECT_EQ(HomeUiController::RankJustReached(1), -1);
}

TEST_F(HomeUiControllerTest, ATapOnTheJarOpensItsPanelUnlessAPanelCoversIt) {
    ShowHidable* tips = nullptr;
    engine::GameObject* cover = nullptr;
    HomeScene::AddExtension("tips", [&](const HomeScene::Parts& parts) {
        tips = Panel(parts, "TipPanel");
        parts.home->tipPanel = tips;
        engine::Image* blocker = engine::UiFactory::CreateImage(parts.canvas, "Cover", "", {10, 10});
        engine::UiFactory::Rect(blocker)->Stretch();
        cover = blocker->gameObject();
        cover->SetActive(false);
    });
    HomeUiController* home = LoadHome();
    ASSERT_TRUE(home && tips && cover);
    const engine::Vector3 jar = home->tipContainerObj->transform()->Position() + engine::Vector3(0, 0.9f, 0);
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(jar);
    const engine::Vector2 screen{at.x, at.y};

    Tap(screen);
    EXPECT_TRUE(tips->Showing());
    tips->Hide(false);
    cover->SetActive(true);
    Tap(screen);
    EXPECT_FALSE(tips->Showing());
    // A tap beside the jar opens nothing either.
    cover->SetActive(false);
    Tap({screen.x - 220, screen.y + 500});
    EXPECT_FALSE(tips->Showing());
}

TEST_F(HomeUiControllerTest, AFirstRunNeverShowsTheDailyReward) {
    for (int visit = 0; visit < 2; ++visit) {
        Utility::IS_FIRST_TIME = true;
        Utility::IS_FROM_SPLASH_SCENE = visit == 0;
        ShowHidable* daily = nullptr;
        HomeScene::AddExtension("daily", [&](const HomeScene::Parts& parts) {
            daily = Panel(parts, "DailyRewardPanel");
            parts.home->dailyRewardPanel = daily;
        });
        ASSERT_TRUE(LoadHome());
        Tick(30);
        ASSERT_TRUE(daily);
        EXPECT_FALSE(daily->Showing()) << "visit " << visit;
        EXPECT_FALSE(Utility::IS_FROM_SPLASH_SCENE);
    }
    // A later start shows it once a day has passed.
    Utility::IS_FIRST_TIME = false;
    Utility::IS_FROM_SPLASH_SCENE = true;
    ShowHidable* daily = nullptr;
    HomeScene::AddExtension("daily", [&](const HomeScene::Parts& parts) {
        daily = Panel(parts, "DailyRewardPanel");
        parts.home->dailyRewardPanel = daily;
    });
    ASSERT_TRUE(LoadHome());
    EXPECT_TRUE(daily->Showing());
}

}  // namespace
