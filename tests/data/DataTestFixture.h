/*
 * Gives storage tests a real folder named after the suite, the test and the process, and sends
 * engine::Paths and the default preference database there.
 */
#pragma once
// A fresh data folder and preference store per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"

namespace spindle::test {

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("spindle-data-") + info->test_suite_name() + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
    }
    void TearDown() override {
        // The database file lies inside dir, so it is closed before the folder is deleted.
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

}  // namespace spindle::test
