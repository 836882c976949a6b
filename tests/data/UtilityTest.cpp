/*
 * Checks name conversion, tolerant comparison of point lists and the order of steps in a scene
 * change. The scene tests replace the global Utility hooks with functions that append to a log,
 * then compare the whole log, so a missing, extra or misplaced step fails. One test keeps the
 * default hooks and follows the request into the engine's SceneManager. Since the hooks are
 * global, they are reset around each of these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Utility.h"
#include "engine/core/SceneManager.h"

namespace spindle {
namespace {

using engine::Vector2;

TEST(UtilityTest, ToSnakeCase) {
    // Blanks at both ends are dropped, but each inner blank becomes its own underscore, so two
    // blanks give two.
    EXPECT_EQ(Utility::ToSnakeCase("  Golden  Hand "), "golden__hand");
    EXPECT_EQ(Utility::ToSnakeCase("Dragon Claw X"), "dragon_claw_x");
    EXPECT_EQ(Utility::ToSnakeCase("   "), "");
}

TEST(UtilityTest, IsTheSameArray) {
    const std::vector<Vector2> empty, other;
    const std::vector<Vector2> a = {{1.0f, 2.0f}, {-3.0f, 1e6f}};
    // The tolerance grows with the size of the numbers: 0.5 is accepted beside 1000000, while
    // 0.00001 beside 1 is refused. Around zero there is almost no room, so even 1e-30 differs from
    // 0.
    const std::vector<Vector2> nearA = {{1.0f + 1e-7f, 2.0f}, {-3.0f, 1e6f + 0.5f}};
    const std::vector<Vector2> farA = {{1.0f + 1e-5f, 2.0f}, {-3.0f, 1e6f}};
    const std::vector<Vector2> shortA = {{1.0f, 2.0f}};
    const std::vector<Vector2> zeros = {{0.0f, 0.0f}}, tiny = {{1e-30f, 0.0f}};
    EXPECT_TRUE(Utility::IsTheSameArray(nullptr, nullptr));
    EXPECT_TRUE(Utility::IsTheSameArray(&empty, &other));
    // A null list equals only another null list; an empty list is a different thing, in either
    // order.
    EXPECT_FALSE(Utility::IsTheSameArray(&empty, nullptr));
    EXPECT_FALSE(Utility::IsTheSameArray(nullptr, &empty));
    EXPECT_TRUE(Utility::IsTheSameArray(&a, &nearA));
    EXPECT_FALSE(Utility::IsTheSameArray(&a, &farA));
    EXPECT_FALSE(Utility::IsTheSameArray(&a, &shortA));
    EXPECT_TRUE(Utility::IsTheSameArray(&zeros, &zeros));
    EXPECT_FALSE(Utility::IsTheSameArray(&zeros, &tiny));
}

class LoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::ResetHooks();
        auto& h = Utility::Hooks();
        h.HideAllBannerAds = [this] { log.push_back("hide banners"); };
        h.RequestSceneChange = [this](const std::string& name) { log.push_back("load " + name); };
    }
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override { Utility::ResetHooks(); }
    void InstallPanel() {
        auto& h = Utility::Hooks();
        h.ShowLoadingPanel = [this](float speed, std::function<void()> onShown) {
            log.push_back("show panel " + std::to_string(static_cast<int>(speed)));
            // Keeps the callback instead of running it, so the test itself decides when the panel
            // counts as shown.
            pendingShown = std::move(onShown);
        };
        h.HideLoadingPanel = [this] { log.push_back("hide panel"); };
    }
    std::vector<std::string> log;
    std::function<void()> pendingShown;
};

TEST_F(LoadSceneTest, ChangesSceneOnlyOnceThePanelIsUp) {
    InstallPanel();
    Utility::LoadScene("Home", true, 1);
    // The scene must not be requested yet. Only running the kept callback adds the load, and the
    // panel is hidden after it.
    EXPECT_EQ(log, (std::vector<std::string>{"hide banners", "show panel 1"}));
    ASSERT_TRUE(pendingShown);
    pendingShown();
    EXPECT_EQ(log, (std::vector<std::string>{"hide banners", "show panel 1", "load Home", "hide panel"}));
}

// Three ways to go without a panel: no show hook is set, HasLoadingPanel answers false, or the
// caller passes false. Banners are hidden first in each of them.
TEST_F(LoadSceneTest, WithoutPanelOrLoadingTheChangeIsImmediate) {
    Utility::LoadScene("PlayScene", true, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide banners", "load PlayScene"}));

    log.clear();
    InstallPanel();
    Utility::Hooks().HasLoadingPanel = [] { return false; };
    Utility::LoadScene("Home", true, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide banners", "load Home"}));

    log.clear();
    // Removes the refusal set above, so the false argument alone has to keep the installed panel
    // from showing.
    Utility::Hooks().HasLoadingPanel = nullptr;
    Utility::LoadScene("Home", false, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide banners", "load Home"}));
}

TEST(LoadSceneDefaultTest, QueuesTheEngineSceneChange) {
    Utility::ResetHooks();
    engine::SceneManager::Register("UtilityTestScene", 41, [] {});
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    Utility::LoadScene("UtilityTestScene", true, 1);
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    // No frame loop runs here, so the queued change is carried out by hand.
    engine::SceneManager::ProcessPendingLoad();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "UtilityTestScene");
}

}  // namespace
}  // namespace spindle
