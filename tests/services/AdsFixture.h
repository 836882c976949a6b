#pragma once
// A headless engine with a fresh preference store, analytics writing into a
// temporary folder, and the ads facade over the network stand-in (answers at
// once, from its own thread).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "support/EngineFixture.h"
#include "ui/EventExecutor.h"

namespace spindle::test {

// Holds each full-screen advert open until the test closes it.
class HeldAdPresenter : public platform::AdPresenter {
public:
    void Present(platform::AdFormat f, float, std::function<void(bool)> onDone) override {
        formats.push_back(f);
        pending.push_back(std::move(onDone));
    }
    void CloseAll(bool earned) {
        auto done = std::move(pending);
        pending.clear();
        for (auto& d : done) d(earned);
    }
    std::vector<platform::AdFormat> formats;
    std::vector<std::function<void(bool)>> pending;
};

class AdsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("spindle-ads-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        EngineTest::SetUp();
        platform::AdNetwork::Get().Reset();
        platform::AdSettings s;
        s.latency = 0;
        platform::AdNetwork::Get().Configure(s);
        AdsManager::HasInternet = true;
        AdsManager::IsShowingFullscreenAd = false;
        AdsManager::TimeToShowInterAdInMillis = AdsManager::TimeToShowOpenAdInMillis = 60000;
        AdsManager::TimeToShowNativeAdInMillis = AdsManager::TimeToShowCollapsibleBannerAdInMillis = 60000;
        Utility::IsRatingApp = false;
        AnalyticsManager::ResetForTests();
        platform::AnalyticsService::Configure(dir.string());
        EventExecutor::Initialize();
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        Tick(3);  // the analytics service reports itself available
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::AdNetwork::Get().Reset();
        AnalyticsManager::ResetForTests();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    // Ticks until `pred` holds; the network answers from its own thread.
    bool TickUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Tick();
        }
        return pred();
    }
    void FinishTutorials() {
        PrefManager::SetIsDoneShopTutorial(true);
        PrefManager::SetIsDoneHiltTutorial(true);
        PrefManager::SetIsDoneMissionTutorial(true);
    }
    // Tutorials done, network started.
    void StartNetwork() {
        FinishTutorials();
        ads->InitSdk(true);
        ASSERT_TRUE(TickUntil([&] { return ads->HasAdSdkInitSucceeded(); }));
    }
    void Configure(const std::function<void(platform::AdSettings&)>& edit) {
        platform::AdSettings s = platform::AdNetwork::Get().Settings();
        edit(s);
        platform::AdNetwork::Get().Configure(s);
    }
    // The analytics events written so far.
    std::vector<nlohmann::json> Events(const std::string& name = {}) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && (name.empty() || j["event"] == name)) out.push_back(j);
        }
        return out;
    }
    std::filesystem::path dir;
    AdsManager* ads = nullptr;
    HeldAdPresenter presenter;
};

}  // namespace spindle::test
