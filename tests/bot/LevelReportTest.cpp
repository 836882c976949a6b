// The bot's per-level line: frame-time percentiles and the JSON a checker reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bot/LevelReport.h"

namespace spindle::bot::test {
namespace {

// Nearest rank takes the sample at position ceil(p * n) of the sorted times, without
// interpolating. Four samples give the 2nd as median and the 4th as p99; a hundred give the 50th
// and the 99th. An empty list gives zeros.
TEST(FrameTimesTest, NearestRankPercentiles) {
    struct Case {
        std::vector<double> seconds;
        double median, p99;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);  // 1..100 ms, unsorted
    const Case cases[] = {
        {{}, 0, 0},        {{0.004}, 4, 4}, {{0.001, 0.003, 0.002}, 2, 3}, {{0.001, 0.002, 0.003, 0.004}, 2, 4},
        {hundred, 50, 99},
    };
    for (const Case& c : cases) {
        const FrameTimes t = FrameTimes::Of(c.seconds);
        EXPECT_NEAR(t.medianMs, c.median, 1e-9);
        EXPECT_NEAR(t.p99Ms, c.p99, 1e-9);
    }
}

TEST(LevelReportTest, OneJsonLineWithStagesInTheirOrder) {
    LevelReport r;
    r.level = 2;
    r.finished = true;
    r.patternId = 7;
    r.offer = 150;
    r.accuracy = 0.305f;
    r.accuracyPercent = 30;
    r.action = "keep";
    r.coinsBefore = 100;
    r.coinsAfter = 100;
    r.keptSlot = 0;
    const std::pair<const char*, double> frames[] = {
        {"order", 4}, {"turning", 10}, {"turning", 20}, {"grinding", 6}, {"turning", 30}};
    for (const auto& [stage, cpuMs] : frames) r.AddFrame(stage, cpuMs);
    r.rssKb = ResidentKb();
    r.heapKb = HeapInUseKb();
    const std::string line = r.ToJsonLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["pattern"], 7);
    EXPECT_EQ(j["action"], "keep");
    EXPECT_EQ(j["kept_slot"], 0);
    EXPECT_EQ(j["frames"], 5);
    // The accuracy survives as the very float the game computed.
    EXPECT_EQ(static_cast<float>(j["accuracy"].get<double>()), 0.305f);
    std::vector<std::pair<std::string, int>> stages;
    const auto ordered = nlohmann::ordered_json::parse(line);
    for (const auto& [k, v] : ordered["stage_frames"].items()) stages.emplace_back(k, v.get<int>());
    EXPECT_EQ(stages, (std::vector<std::pair<std::string, int>>{{"order", 1}, {"turning", 3}, {"grinding", 1}}));
    // Each stage's mean over its own frames.
    EXPECT_EQ(j["stage_process_cpu_ms"], (nlohmann::json{{"order", 4.0}, {"turning", 20.0}, {"grinding", 6.0}}));
    EXPECT_GT(j["rss_kb"].get<long>(), 0);
    EXPECT_GT(j["heap_kb"].get<long>(), 0);
    EXPECT_FALSE(j.contains("stuck_in"));
    r.finished = false;
    r.stuckIn = "grinding";
    EXPECT_EQ(nlohmann::json::parse(r.ToJsonLine())["stuck_in"], "grinding");
}

}  // namespace
}  // namespace spindle::bot::test
