#pragma once
// A fresh store and a live mission manager built from the shipped catalogue;
// Restart() ends the run and starts a new one on the same store.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/analytics/AnalyticsService.h"
#include "play/EvaluatingPanel.h"
#include "services/AnalyticsManager.h"
#include "shop/Mission.h"
#include "shop/MissionManager.h"
#include "ui/UiFixture.h"

namespace spindle::test {

class MissionTest : public UiTest {
protected:
    static constexpr DateTime DAY_1{2026, 3, 10};

    void SetUp() override {
        UiTest::SetUp();
        DateTime::SetToday(DAY_1);
        platform::AnalyticsService::Configure(dir.string());
        AnalyticsManager::ResetForTests();
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        Start();
    }
    void TearDown() override {
        UiTest::TearDown();
        DateTime::SetToday(std::nullopt);
    }
    MissionManager* Start() {
        manager = engine::GameObject::Create("Missions")->AddComponent<MissionManager>();
        return manager;
    }
    // The game closes and starts again: a new process clock, the same store.
    MissionManager* Restart() {
        engine::Destroy(manager->gameObject());
        Tick();
        engine::Time::Reset();
        return Start();
    }
    Mission& Daily(const std::string& text) { return Find(manager->DailyMissions(), text); }
    Mission& Achievement(const std::string& text) { return Find(manager->AchievementMissions(), text); }
    static Mission& Find(const MissionManager::MissionList& list, const std::string& text) {
        for (const auto& m : list)
            if (m->Description() == text) return *m;
        throw std::runtime_error("no mission " + text);
    }
    // Finishes products as the results screen reports them.
    static void CompleteProducts(int count, int accuracyPercent = 90) {
        for (int i = 0; i < count; ++i) EvaluatingPanel::ProductCompleted.Invoke(1, accuracyPercent);
    }
    // Keeps the process clock going (time online), with the manager ticking.
    void StayOnline(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) Tick(1, 0.5f);
    }

    // The analytics events named `name`, oldest first.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["event"] == name) out.push_back(j["params"]);
        }
        return out;
    }

    MissionManager* manager = nullptr;
};

}  // namespace spindle::test
