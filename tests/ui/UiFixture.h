#pragma once
// A headless engine at a fixed 1/60 s with a fresh preference store per test.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"

namespace spindle::test {

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("spindle-ui-") + info->test_suite_name() + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        Device::SetBackend(nullptr);
        Device::Local()->SetOffline(false);
        testing_support::EngineTest::SetUp();
    }
    void TearDown() override {
        testing_support::EngineTest::TearDown();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    // Closes and reopens the store, as a restart of the game would.
    void ReopenPrefs() {
        engine::PreferenceStore::CloseDefault();
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
    }
    std::filesystem::path dir;
};

}  // namespace spindle::test
