#pragma once
// A headless engine (no GL) with a portrait screen, a main camera framed
// like the play scene's, a fresh data folder and the bot's finger installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bot/BotTouchSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "lathe/LatheServices.h"
#include "lathe/PatternShape.h"
#include "support/EngineFixture.h"

namespace spindle::bot::test {

class BotTest : public testing_support::EngineTest {
protected:
    static constexpr int W = 540, H = 960;

    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::ClearRegistry();
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>(W, H));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("spindle-bot-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::Paths::SetAssetRoot(engine::Paths::FindAssetRoot());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        PatternShape::Current = nullptr;
        LatheServices::Set(nullptr);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 4.0f;
        finger.Install();
    }
    void TearDown() override {
        PatternShape::Current = nullptr;
        LatheServices::Set(nullptr);
        engine::Input::SetSource(nullptr);
        EngineTest::TearDown();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }

    BotTouchSource finger;
    engine::Camera* camera = nullptr;
    std::filesystem::path dir;
};

}  // namespace spindle::bot::test
