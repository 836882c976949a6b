#pragma once
// The play scene on a headless engine (no window; render targets work without
// a device), with its own preference store and analytics file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/analytics/AnalyticsService.h"
#include "play/GameManager.h"
#include "play/PlayScene.h"
#include "play/UIManager.h"
#include "services/AnalyticsManager.h"
#include "support/EngineFixture.h"

namespace testing_support {

class PlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir =
            std::filesystem::temp_directory_path() / ("play-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        spindle::platform::AnalyticsService::Configure(dir.string());
        spindle::AnalyticsManager::ResetForTests();
        engine::GameObject::Create("Analytics")->AddComponent<spindle::AnalyticsManager>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    // Loads the play scene and runs its first frames (the level starts on the first).
    void LoadPlay(int patternId = 0) {
        engine::SceneManager::Register("PlayScene", 2, [patternId] { spindle::PlayScene::Build(patternId); });
        engine::SceneManager::LoadScene("PlayScene");
        Tick(2);
    }
    spindle::GameManager* Gm() { return spindle::GameManager::Instance(); }
    spindle::UIManager* Ui() { return spindle::UIManager::Instance(); }
    // Presses next and lets the stage settle.
    void Next(int frames = 30) {
        Ui()->OnNextClicked();
        Tick(frames);
    }
    // The analytics events named `name`, oldest first.
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["event"] == name) out.push_back(j["params"]);
        }
        return out;
    }
    std::filesystem::path dir;
};

}  // namespace testing_support
