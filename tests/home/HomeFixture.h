#pragma once
// The start-up and home scenes on a headless engine, with their own
// preference store and analytics file; scene changes are recorded instead
// of made, and the run flags start clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "home/HomeScene.h"
#include "home/HomeUiController.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/AnalyticsManager.h"
#include "support/EngineFixture.h"

namespace testing_support {

inline void ClearRunFlags() {
    using spindle::Utility;
    Utility::IS_FIRST_TIME = Utility::IS_FROM_SPLASH_SCENE = false;
    Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL = Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL = false;
    Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = false;
    Utility::ShouldReceiveTip = Utility::IS_HAPPY_NPC = false;
    Utility::IsRequestingConsent = Utility::IS_LOGGED_IN_GAMES_SERVICE = false;
    Utility::CurRewardCoin = 0;
    Utility::CUR_NPC_OFFER_INDEX = 0;
}

class HomeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir =
            std::filesystem::temp_directory_path() / ("home-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        spindle::platform::AnalyticsService::Configure(dir.string());
        spindle::AnalyticsManager::ResetForTests();
        engine::GameObject::Create("Analytics")->AddComponent<spindle::AnalyticsManager>();
        ClearRunFlags();
        spindle::Utility::ResetHooks();
        spindle::Utility::Hooks().RequestSceneChange = [this](const std::string& name) {
            sceneRequests.push_back(name);
            fromSplashAtRequest = spindle::Utility::IS_FROM_SPLASH_SCENE;
        };
        spindle::HomeScene::ClearExtensions();
    }
    void TearDown() override {
        EngineTest::TearDown();
        spindle::HomeScene::ClearExtensions();
        spindle::Utility::ResetHooks();
        spindle::DateTime::SetToday(std::nullopt);
        ClearRunFlags();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    // Builds the home scene and runs its first frames.
    spindle::HomeUiController* LoadHome() {
        engine::SceneManager::Register(spindle::HomeScene::kSceneName, spindle::HomeScene::kBuildIndex,
                                       [] { spindle::HomeScene::Build(); });
        engine::SceneManager::LoadScene(spindle::HomeScene::kSceneName);
        engine::SceneManager::ProcessPendingLoad();
        Tick(2);
        return spindle::HomeUiController::Instance();
    }
    // Ticks until `pred` holds, up to `maxFrames`; whether it did.
    template <typename F>
    bool TickUntil(F pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Tick();
        }
        return pred();
    }

    std::filesystem::path dir;
    std::vector<std::string> sceneRequests;
    bool fromSplashAtRequest = false;
};

}  // namespace testing_support
