#pragma once
// A headless engine with a fresh preference store and analytics file per test,
// and helpers for the shop's keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/AnalyticsManager.h"
#include "shop/ItemShopType.h"
#include "support/EngineFixture.h"

namespace spindle::test {

class ShopTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("spindle-shop-") + info->test_suite_name() + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        testing_support::EngineTest::SetUp();
        platform::AnalyticsService::Configure(dir.string());
        AnalyticsManager::ResetForTests();
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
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
    static void Own(ItemShopType type, int index) { PrefManager::SetBool(ShopKeys::IsBoughtItem(type, index), true); }
    static bool Owned(ItemShopType type, int index) {
        return PrefManager::GetBool(ShopKeys::IsBoughtItem(type, index), false);
    }
    static int Stored(ItemShopType type) { return PrefManager::GetInt(ShopKeys::CurSelectedItem(type), 0); }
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

}  // namespace spindle::test
