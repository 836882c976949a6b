// The results screen on a headless engine: the reward table, the verdict
// pages, keeping into the first free slot, the rating prompt after the fifth
// product, taps that race adverts, and a kill right after a claim.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/KeptPieceStore.h"
#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/app/SdlPlatform.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "play/EvaluatingPanel.h"
#include "play/FullCollectionPanel.h"
#include "play/PaintingController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingPanel.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"
#include "support/EngineFixture.h"
#include "ui/EventExecutor.h"
#include "ui/ShowHidable.h"

using namespace spindle;
using engine::Button;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

// Holds each full-screen advert open until the test closes it, as a player
// watching it would.
class HeldAdPresenter : public platform::AdPresenter {
public:
    // Returns at once and keeps the callback, whose argument tells whether the reward was earned.
    void Present(AdFormat, float, std::function<void(bool)> onDone) override { pending.push_back(std::move(onDone)); }
    void CloseAll(bool earned) {
        // The list is moved out before the callbacks run, because one of them may lead to another
        // Present, which would grow the vector during the loop.
        auto done = std::move(pending);
        pending.clear();
        for (auto& d : done) d(earned);
    }
    std::vector<std::function<void(bool)>> pending;
};

class EvaluatingPanelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("spindle-results-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        EngineTest::SetUp();
        if (WithDevice()) {
            ::setenv("LP_NUM_THREADS", "0", 1);
            eng.reset();
            eng = std::make_unique<engine::Engine>(std::make_unique<engine::SdlPlatform>(
                engine::PlatformConfig{.width = 64, .height = 64, .headless = true}));
            engine::AsyncGPUReadback::Update(engine::Time::FrameCount());
        }
        AdNetwork::Get().Reset();
        AnalyticsManager::ResetForTests();
        Utility::ResetHooks();
        ResetRunFlags();
        PrefManager::SetCoin(100);

        platform::AnalyticsService::Configure(dir.string());
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        EventExecutor::Initialize();
        engine::SceneManager::Register("Home", 1, [this] { ++homeLoads; });

        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
        panel = EvaluatingPanel::Build(canvas->transform());
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetUV(0, {{0, 0}, {1, 0}, {0, 1}});
        mesh->SetUV(1, {{0, 0}, {1, 0}, {0, 1}});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh->SetTriangles({0, 1, 2});
        engine::GameObject* piece = engine::GameObject::Create("Workpiece");
        piece->AddComponent<engine::MeshFilter>(mesh);
        auto* painting = piece->AddComponent<PaintingController>();
        if (WithDevice()) {
            painting->mainTexture = std::make_shared<engine::RenderTexture>(16, 16);
            ASSERT_TRUE(painting->mainTexture->Create());
        }
        panel->targetObj = piece;
        Tick(2);  // the analytics service reports itself available
    }
    // Tests that keep a piece need a real offscreen device for its paint to be
    // read back; single-threaded, so a forked child can go on drawing.
    virtual bool WithDevice() const { return false; }
    void TearDown() override {
        EngineTest::TearDown();
        AdNetwork::Get().Reset();
        AnalyticsManager::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    static void ResetRunFlags() {
        Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL = Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = false;
        Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL = Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = false;
        Utility::ShouldReceiveTip = Utility::IS_HAPPY_NPC = false;
        Utility::LEVEL_SHOW_RATE_PANEL = 5;
    }

    // A live ads facade with interstitials and rewarded adverts ready, shown
    // through a presenter the test closes.
    void StartAds() {
        PrefManager::SetIsDoneShopTutorial(true);
        PrefManager::SetIsDoneHiltTutorial(true);
        PrefManager::SetIsDoneMissionTutorial(true);
        platform::AdSettings s;
        s.latency = 0;
        AdNetwork::Get().Configure(s);
        AdNetwork::Get().SetPresenter(&presenter);
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        ads->InitSdk(true);
        ASSERT_TRUE(TickUntil([&] { return ads->HasAdSdkInitSucceeded(); }));
        ads->RequestInterAd();
        ads->RequestRewardAd();
        ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterAd() && ads->CanShowRewardAd(); }));
    }
    // The network answers from its own thread.
    bool TickUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !pred(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Tick();
        }
        return pred();
    }

    void Open(float accuracy, int offer) {
        // The offer must be in place before the evaluation starts, since the reward is worked out
        // from it: 0.5 of 70 is 35.
        Utility::CurRewardCoin = offer;
        panel->gameObject()->SetActive(true);
        panel->StartEvaluating(accuracy);
    }
    // Open, then let the bar and the coin count finish.
    void OpenAndWait(float accuracy, int offer) {
        Open(accuracy, offer);
        // The bar fills at 0.6 per second, so even a full one needs about 1.7 seconds, or 100
        // frames at 60 a second.
        Tick(120);
    }
    // A finger's tap on the button's centre, through the event system.
    void Tap(const engine::Ref<Button>& b) {
        ASSERT_TRUE(b);
        const engine::Rect r = engine::UiFactory::Rect(b.Get())->WorldRect();
        const engine::Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // Down and Up are handled in separate frames. Because the tap goes through the event
        // system, a button that is not interactable ignores it, unlike a direct call to the
        // panel's handler.
        engine::Input::Push({0, engine::PointerAction::Down, c});
        Tick();
        engine::Input::Push({0, engine::PointerAction::Up, c});
        Tick();
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(platform::AnalyticsService::Get().EventsPath());
        for (std::string line; std::getline(in, line);) {
            // With exceptions off, a line that is not valid JSON comes back as discarded and is
            // skipped. The params of matching events are returned in file order.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["event"] == name) out.push_back(j["params"]);
        }
        return out;
    }
    // A missing label gives a readable mismatch instead of a null access.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }

    std::filesystem::path dir;
    engine::Ref<EvaluatingPanel> panel;
    HeldAdPresenter presenter;
    // Null unless the test has called StartAds.
    AdsManager* ads = nullptr;
    int homeLoads = 0;
};

// Without an ads facade interstitials close at once, so claim and next act
// within the tap.
struct Outcome {
    float accuracy;
    int offer;
    int percent;
    bool win;
    int reward;
    bool tip;
    const char* accuracyType;
};

class RewardTableTest : public EvaluatingPanelTest, public ::testing::WithParamInterface<Outcome> {};

// Runs one row of the table from verdict to Home: the figures on screen first, then the button
// that leaves the panel, then coins, level, flags and the analytics log.
TEST_P(RewardTableTest, VerdictRewardAndClaim) {
    const Outcome o = GetParam();
    OpenAndWait(o.accuracy, o.offer);
    EXPECT_EQ(panel->CurAccuracyInPercent(), o.percent);
    EXPECT_EQ(panel->RewardCoin(), o.reward);
    EXPECT_EQ(panel->CanReciveTip(), o.tip);
    EXPECT_EQ(panel->winPanel->ActiveSelf(), o.win);
    EXPECT_EQ(panel->losePanel->ActiveSelf(), !o.win);
    const std::string percentText = std::to_string(o.percent) + "%";
    EXPECT_EQ(TextOf(o.win ? panel->accuracyTextWinPanel : panel->accuracyTextLosePanel), percentText);

    if (o.win) {
        EXPECT_EQ(TextOf(panel->rewardMoneyTextWinPanel), std::to_string(o.reward));
        // The bar takes the raw accuracy, not the rounded percentage shown beside it.
        EXPECT_NEAR(panel->accuracyProgressImgWinPanel->FillAmount(), o.accuracy, 1e-4f);
        EXPECT_TRUE(panel->claimBtn->Interactable());
        Tap(panel->claimBtn);
        EXPECT_TRUE(Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL);
        EXPECT_TRUE(Utility::IS_HAPPY_NPC);
    } else {
        panel->nextBtn->SetInteractable(true);  // the evaluating stage's pause is over
        Tap(panel->nextBtn);
        EXPECT_TRUE(Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL);
    }
    // Paid (or not) at once; home comes after the coins have flown.
    EXPECT_EQ(PrefManager::Coin(), 100 + (o.win ? o.reward : 0));
    // A failed piece moves on to the next level as well; it just pays nothing.
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
    EXPECT_EQ(Utility::ShouldReceiveTip, o.win && o.tip);
    Tick(120);
    EXPECT_EQ(homeLoads, 1);

    const auto ends = Events("tarn_level_end");
    if (o.win) {
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]["step_name"], "step_5");
        EXPECT_EQ(ends[0]["accuracy_type"], o.accuracyType);
        EXPECT_EQ(ends[0]["accuracy_value"], o.percent);
        const auto earned = Events("tarn_earn_virtual_currency");
        ASSERT_EQ(earned.size(), 1u);
        EXPECT_EQ(earned[0]["earn_value"], o.reward);
        EXPECT_EQ(earned[0]["earn_position"], "claim_step5");
    } else {
        EXPECT_TRUE(ends.empty());  // next leaves without an end event
    }
}

// The rows sit on rounding edges. 30.5, 31.5 and 79.5 percent become 30, 32 and 80, so a half goes
// to the even number, and 30 still loses while 32 wins. The reward comes from the raw accuracy:
// 0.795 * 200 = 159, where the rounded 80 percent would pay 160.
INSTANTIATE_TEST_SUITE_P(Results, RewardTableTest,
                         ::testing::Values(Outcome{0.5f, 70, 50, true, 35, false, "Complete"},
                                           Outcome{1.0f, 70, 100, true, 70, true, "Excellence"},
                                           Outcome{0.795f, 200, 80, true, 159, true, "Complete"},
                                           Outcome{0.3f, 70, 30, false, 0, false, "Fail"},
                                           Outcome{0.305f, 70, 30, false, 0, false, "Fail"},
                                           Outcome{0.315f, 70, 32, true, 22, false, "Complete"}));

TEST_F(EvaluatingPanelTest, BarAndCoinsCountUpWhileTheCoinButtonsWait) {
    Open(0.5f, 70);
    Tick(20);  // a third of the way: 0.6 per second
    // std::stoi stops at the percent sign, so "20%" reads as 20.
    const int shown = std::stoi(TextOf(panel->accuracyTextWinPanel));
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 50);
    const int coins = std::stoi(TextOf(panel->rewardMoneyTextWinPanel));
    EXPECT_GT(coins, 0);
    EXPECT_LT(coins, 35);
    EXPECT_FALSE(panel->claimBtn->Interactable());
    // Half a bar at 0.6 per second takes about 0.83 seconds, so 80 frames in all are enough at 60
    // a second.
    Tick(60);
    EXPECT_EQ(TextOf(panel->accuracyTextWinPanel), "50%");
    EXPECT_TRUE(panel->claimBtn->Interactable());
}

TEST_F(EvaluatingPanelTest, ZeroAccuracyShowsZeroPercentAtOnce) {
    Open(0.0f, 70);
    // No frame has run since Open: with nothing to count up, the verdict and the text must be
    // right at once.
    EXPECT_TRUE(panel->losePanel->ActiveSelf());
    EXPECT_EQ(TextOf(panel->accuracyTextLosePanel), "0%");
    EXPECT_EQ(panel->RewardCoin(), 0);
}

TEST_F(EvaluatingPanelTest, ClaimX3PaysThreeTimesAfterTheAdvert) {
    StartAds();
    OpenAndWait(0.5f, 70);
    ASSERT_TRUE(panel->rewardX3Btn->Interactable());
    Tap(panel->rewardX3Btn);
    Tick(3);
    EXPECT_EQ(PrefManager::Coin(), 100);  // nothing before the advert has paid out
    presenter.CloseAll(true);
    // The payment is not expected inside the callback, so the test ticks until the coins change
    // and then checks the exact sum, 3 * 35 = 105.
    ASSERT_TRUE(TickUntil([&] { return PrefManager::Coin() != 100; }));
    EXPECT_EQ(PrefManager::Coin(), 100 + 105);
    EXPECT_TRUE(Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL);
    ASSERT_TRUE(TickUntil([&] { return homeLoads == 1; }));
    const auto earned = Events("tarn_earn_virtual_currency");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["earn_value"], 105);
    EXPECT_EQ(earned[0]["earn_position"], "claimx3_step5");
}

class EvaluatingPanelKeepTest : public EvaluatingPanelTest {
protected:
    bool WithDevice() const override { return true; }
};

TEST_F(EvaluatingPanelKeepTest, KeepGoesToTheFirstFreeSlotAndPaysNothing) {
    StartAds();
    for (int slot : {0, 1, 2, 3, 6})
        ModelExporter::WriteStringToFile("1 2 3 m|m|m|m|",
                                         ModelExporter::FullPath(ModelExporter::MeshRelativePath(slot)));
    OpenAndWait(0.5f, 70);
    panel->nextBtn->SetInteractable(true);
    Tap(panel->nextBtn);  // a win's next opens the keep page, no advert
    ASSERT_TRUE(panel->addCollectionPanel->ActiveSelf());
    EXPECT_FALSE(panel->accuracyPanel->ActiveSelf());
    EXPECT_FALSE(panel->resetBtn->gameObject()->ActiveSelf());
    Tap(panel->keepBtn);
    presenter.CloseAll(true);
    ASSERT_TRUE(TickUntil([&] { return homeLoads == 1; }));
    EXPECT_TRUE(std::filesystem::exists(dir / "model" / "4" / "mesh_item.mesh"));
    EXPECT_FALSE(std::filesystem::exists(dir / "model" / "5"));
    EXPECT_EQ(PrefManager::CurKeptObjIndex(), 4);
    EXPECT_EQ(PrefManager::GetItemCollectionPrice(4), 31);
    EXPECT_EQ(PrefManager::KeptItemsCount(), 1);
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
    EXPECT_EQ(PrefManager::Coin(), 100);
    EXPECT_TRUE(Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL);
    EXPECT_EQ(Events("tarn_add_collection").size(), 1u);
}

TEST_F(EvaluatingPanelTest, FullShelvesShowTheNoticeAndKeepNothing) {
    StartAds();
    for (int slot = 0; slot < Utility::ITEM_COLLECTION_COUNT; ++slot)
        ModelExporter::WriteStringToFile("1 2 3 m|m|m|m|",
                                         ModelExporter::FullPath(ModelExporter::MeshRelativePath(slot)));
    OpenAndWait(0.5f, 70);
    panel->nextBtn->SetInteractable(true);
    Tap(panel->nextBtn);
    Tap(panel->keepBtn);
    EXPECT_TRUE(panel->fullCollectionPanel->Showing());
    EXPECT_TRUE(presenter.pending.empty());  // no advert for a piece that cannot be kept
    EXPECT_FALSE(panel->Locked());
    EXPECT_EQ(PrefManager::KeptItemsCount(), 0);
    EXPECT_EQ(PrefManager::CurrentLevel(), 1);
}

TEST_F(EvaluatingPanelTest, TheFifthProductShowsTheRatingPromptInsteadOfHome) {
    SharedUIManager* ui = SharedPanels::Build();
    ui->ratingPanel = RatingPanel::Build(ui->transform());
    PrefManager::SetCurrentLevel(5);  // four products done
    OpenAndWait(0.5f, 70);
    Tap(panel->claimBtn);
    Tick(120);
    EXPECT_TRUE(ui->ratingPanel->Showing());
    EXPECT_EQ(homeLoads, 0);
    // Three stars only thank the player; submitting goes home.
    Tap(ui->ratingPanel->starButtons[2]);
    Tap(ui->ratingPanel->submitBtn);
    Tick(30);
    EXPECT_EQ(homeLoads, 1);
    const auto rates = Events("tarn_rate");
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]["value"], 3);
}

TEST_F(EvaluatingPanelTest, TheSixthProductGoesStraightHome) {
    PrefManager::SetCurrentLevel(6);
    OpenAndWait(0.5f, 70);
    Tap(panel->claimBtn);
    Tick(120);
    EXPECT_EQ(homeLoads, 1);
}

// However fast or often the player taps while an advert is on its way, one
// level pays or keeps once.
TEST_F(EvaluatingPanelTest, TapsWhileAnInterstitialIsOnItsWayPayOnce) {
    StartAds();
    OpenAndWait(0.5f, 70);
    // Next and replay are enabled by hand so that the panel's lock, and not a greyed-out button,
    // is what has to refuse the taps below.
    panel->nextBtn->SetInteractable(true);
    panel->resetBtn->SetInteractable(true);
    Tap(panel->claimBtn);
    ASSERT_EQ(presenter.pending.size(), 1u);
    EXPECT_TRUE(panel->Locked());
    // More taps by finger and straight at the handlers, on every button.
    for (int i = 0; i < 3; ++i) {
        Tap(panel->claimBtn);
        Tap(panel->rewardX3Btn);
        Tap(panel->nextBtn);
        // Direct calls skip the check for an interactable button, so each handler has to test the
        // lock itself.
        panel->OnClaimClicked();
        panel->OnNextClicked();
        panel->OnKeepClicked();
        panel->OnResetClicked();
        panel->OnRewardX3Clicked();
    }
    EXPECT_EQ(presenter.pending.size(), 1u);  // no second advert was asked for
    presenter.CloseAll(true);
    ASSERT_TRUE(TickUntil([&] { return PrefManager::Coin() != 100; }));
    // The evaluating stage may re-enable next and replay afterwards; the level is over.
    panel->nextBtn->SetInteractable(true);
    // The lock must hold after the payment too. A second pass would raise the level to 3 or load
    // Home twice.
    panel->OnNextClicked();
    panel->OnClaimClicked();
    ASSERT_TRUE(TickUntil([&] { return homeLoads > 0; }));
    EXPECT_EQ(PrefManager::Coin(), 135);
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
    EXPECT_EQ(Events("tarn_earn_virtual_currency").size(), 1u);
    EXPECT_EQ(Events("tarn_level_end").size(), 1u);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(EvaluatingPanelTest, ARewardedAdvertSkippedUnlocksAndOneWatchedPaysOnce) {
    StartAds();
    OpenAndWait(0.5f, 70);
    Tap(panel->rewardX3Btn);
    ASSERT_EQ(presenter.pending.size(), 1u);
    // While the rewarded advert is open, every other way of ending the level must be refused, and
    // so must a second request.
    panel->OnClaimClicked();
    panel->OnKeepClicked();
    panel->OnRewardX3Clicked();
    EXPECT_EQ(presenter.pending.size(), 1u);
    presenter.CloseAll(false);  // closed before the reward
    // A skipped advert pays nothing but gives the panel back, so the player can still claim, keep
    // or try again.
    ASSERT_TRUE(TickUntil([&] { return !panel->Locked(); }));
    EXPECT_EQ(PrefManager::Coin(), 100);
    // An advert is used up by being shown, so the second try has to wait for a new one and for the
    // panel to enable its button again.
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowRewardAd() && panel->rewardX3Btn->Interactable(); }));

    Tap(panel->rewardX3Btn);
    panel->OnRewardX3Clicked();
    panel->OnClaimClicked();
    ASSERT_EQ(presenter.pending.size(), 1u);
    presenter.CloseAll(true);
    ASSERT_TRUE(TickUntil([&] { return homeLoads > 0; }));
    EXPECT_EQ(PrefManager::Coin(), 100 + 105);
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
    // The claim attempted during the advert was refused before it could set its flag.
    EXPECT_FALSE(Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL);
}

// Preferences are committed per write: a kill right after the claim keeps the coins.
TEST_F(EvaluatingPanelTest, KilledRightAfterAClaimTheCoinsAreKept) {
    OpenAndWait(0.5f, 70);
    const std::string db = (dir / "prefs.db").string();
    engine::PreferenceStore::CloseDefault();  // no connection carried across fork
    int ready[2];
    // The pipe lets the child report that the claim is done, so the kill comes after the payment
    // and not at some random moment.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has only the forking thread and never ticks the engine, so it calls the handler
    // directly. It uses no gtest assertions, because a failing one would return into the parent's
    // test code.
    if (child == 0) {
        engine::PreferenceStore::OpenDefault(db);
        panel->OnClaimClicked();  // pays now; the coins would fly and home would load later
        const char done = PrefManager::Coin() == 135 ? 'k' : 'x';
        // _exit leaves without running the exit handlers and stream flushes copied from the
        // parent.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        // Waiting here keeps the store open, so the kill finds a live process that has closed
        // nothing.
        for (;;) pause();
    }
    // With the parent's write end closed, read returns 0 if the child dies before reporting,
    // instead of blocking for good.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    EXPECT_EQ(got, 'k');
    // SIGKILL cannot be caught, so no destructor or late flush can help to save the coins.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // A fresh connection reads what reached the disk: 100 + 35 coins, and level 2 together with
    // them.
    engine::PreferenceStore::OpenDefault(db);
    EXPECT_EQ(PrefManager::Coin(), 135);
    EXPECT_EQ(PrefManager::CurrentLevel(), 2);
}

// A death at each step of a keep (the panel's sequence: stage both files, then
// in one transaction the keep's saves, the piece onto the shelf, commit): the
// slot is then absent or complete, and the level and the count agree with it.
TEST_F(EvaluatingPanelKeepTest, KilledAtEachStepOfAKeepLeavesTheSlotAbsentOrComplete) {
    const std::string db = (dir / "prefs.db").string();
    auto* painting = panel->targetObj->GetComponent<PaintingController>();
    const auto* filter = panel->targetObj->GetComponent<engine::MeshFilter>();
    for (const char* step : {"mesh", "texture", "record", "placed", "committed"}) {
        SCOPED_TRACE(step);
        std::filesystem::remove_all(dir / "model");
        PrefManager::SetCurrentLevel(1);
        PrefManager::SetKeptItemsCount(0);
        engine::PreferenceStore::CloseDefault();  // no connection carried across fork
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::PreferenceStore::OpenDefault(db);
            KeptPieceStore::stepHook = [step](const char* now) {
                if (std::string(now) == step) kill(getpid(), SIGKILL);
            };
            bool done = false;
            KeptPieceStore::Stage(*filter->sharedMesh, *painting->mainTexture, [&](bool ok, const std::string&) {
                PrefManager::Transaction tx;
                PrefManager::SetCurrentLevel(2);
                PrefManager::SetKeptItemsCount(1);
                PrefManager::SetItemCollectionPrice(0, 31);
                if (ok && KeptPieceStore::Place(0, nullptr) && tx.Commit()) KeptPieceStore::Placed(0);
                done = true;
            });
            TickUntil([&] { return done; });
            _exit(3);  // the step never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        engine::PreferenceStore::OpenDefault(db);
        KeptPieceStore::RecoverAtStart();
        const auto slot = dir / "model" / "0";
        EXPECT_FALSE(std::filesystem::exists(KeptPieceStore::StagingFolder()));
        if (std::filesystem::exists(slot)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(slot / "mesh_item.mesh"));
            EXPECT_TRUE(std::filesystem::is_regular_file(slot / "renderer_texture_item"));
            EXPECT_FALSE(std::filesystem::exists(slot / KeptPieceStore::RECORD_FILE));
            EXPECT_EQ(PrefManager::KeptItemsCount(), 1);
            EXPECT_EQ(PrefManager::CurrentLevel(), 2);
            EXPECT_EQ(PrefManager::GetItemCollectionPrice(0), 31);
        } else {
            EXPECT_EQ(PrefManager::KeptItemsCount(), 0);
            EXPECT_EQ(PrefManager::CurrentLevel(), 1);
        }
        // From "placed" on the piece is on the shelf.
        EXPECT_EQ(std::filesystem::exists(slot), std::string(step) == "placed" || std::string(step) == "committed");
    }
}

}  // namespace
