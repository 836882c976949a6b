#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/PrefManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeFixture.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdBannerLayer.h"
#include "services/AdsManager.h"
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

namespace {

// A screen rectangle in pixels: a UI element's corners in its root canvas.
struct ScreenRect {
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
ScreenRect RectOf(engine::GameObject* go) {
    engine::Vector3 c[4];
    engine::UiFactory::Rect(go)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

}  // namespace

// Once the tutorials are done the home shows the collapsible banner at the
// bottom of the screen. Collapsed, on every portrait screen, it covers none
// of the navigation's buttons or captions; hidden, the bar goes back down.
TEST_F(HomeUiControllerTest, TheNavigationStaysAboveTheBannerAdvert) {
    using platform::AdNetwork;
    PrefManager::SetIsDoneShopTutorial(true);
    PrefManager::SetIsDoneHiltTutorial(true);
    PrefManager::SetIsDoneMissionTutorial(true);
    AdNetwork::Get().Reset();
    platform::AdSettings settings;
    settings.latency = 0;
    AdNetwork::Get().Configure(settings);
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    AdBannerLayer* layer = AdBannerLayer::EnsureCreated();
    const auto waitFor = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 600 && !pred(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Tick();
        }
        return pred();
    };
    ads->InitSdk(true);
    ASSERT_TRUE(waitFor([&] { return ads->HasAdSdkInitSucceeded(); }));
    ads->RequestBannerAd();
    ads->RequestCollapsibleBannerAd();
    ASSERT_TRUE(waitFor([&] { return ads->HasCollapsibleBannerAdLoaded(); }));
    HomeUiController* home = LoadHome();
    ASSERT_TRUE(home);
    // The banner opens expanded the first time; the player collapses it.
    const auto shownBar = [&]() -> const AdBannerLayer::Bar* {
        for (const auto& bar : layer->Bars())
            if (bar.root && bar.root->ActiveInHierarchy()) return &bar;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] {
        const auto* bar = shownBar();
        return bar && bar->expanded && bar->expanded->ActiveInHierarchy();
    }));
    shownBar()->collapse->onClick.Invoke();
    ASSERT_TRUE(waitFor([&] {
        const auto* bar = shownBar();
        return bar && !bar->expanded->ActiveInHierarchy();
    }));

    const std::vector<engine::Button*> buttons = {
        home->playBtn.Get(),       home->shopBtn.Get(),    home->hiltShopBtn.Get(),   home->collectionBtn.Get(),
        home->rankRewardBtn.Get(), home->missionBtn.Get(), home->leaderboardBtn.Get()};
    for (const engine::Vector2 screen :
         {engine::Vector2(1080, 1920), engine::Vector2(720, 1280), engine::Vector2(1080, 2160),
          engine::Vector2(1080, 2340), engine::Vector2(1080, 2400), engine::Vector2(540, 1260)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine::Canvas::SetScreenSizeOverride(screen);
        Tick(2);
        const auto* bar = shownBar();
        ASSERT_TRUE(bar);
        const ScreenRect banner = RectOf(bar->card.Get());
        // A real banner across the bottom of the screen, some 150 reference units tall.
        EXPECT_NEAR(banner.y0, 0, 0.5f);
        EXPECT_NEAR(banner.x1 - banner.x0, screen.x, 0.5f);
        EXPECT_GT(banner.y1, 140 * screen.x / 1080);
        for (engine::Button* b : buttons) {
            SCOPED_TRACE(b->gameObject()->Name());
            EXPECT_FALSE(RectOf(b->gameObject()).Overlaps(banner));
            for (engine::Text* caption : b->gameObject()->GetComponentsInChildren<engine::Text>())
                EXPECT_FALSE(RectOf(caption->gameObject()).Overlaps(banner));
        }
    }
    const float lifted = RectOf(home->shopBtn->gameObject()).y0;
    ads->HideAllBannerAds();
    Tick(2);
    EXPECT_EQ(shownBar(), nullptr);
    EXPECT_LT(RectOf(home->shopBtn->gameObject()).y0, lifted - 60);  // 84 pixels at this size
    EXPECT_FLOAT_EQ(engine::UiFactory::Rect(home->BottomNavObj())->OffsetMin().y, 0);
    engine::Canvas::SetScreenSizeOverride({0, 0});
    AdNetwork::Get().Reset();
}
