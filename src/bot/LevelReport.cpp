#include "bot/LevelReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SPINDLE_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SPINDLE_SANITIZER_HEAP 1
#endif
#endif
#if defined(SPINDLE_SANITIZER_HEAP)
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

namespace spindle::bot {

FrameTimes FrameTimes::Of(std::vector<double> seconds) {
    FrameTimes t;
    if (seconds.empty()) return t;
    std::sort(seconds.begin(), seconds.end());
    auto rank = [&](double q) {
        // Ranks count from 1: with 10 samples the median is ceil(5) = 5, index 4, and p99 is
        // ceil(9.9) = 10, the slowest frame. The clamp keeps the index inside the vector.
        const size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(seconds.size())));
        return seconds[std::clamp<size_t>(i, 1, seconds.size()) - 1] * 1000.0;
    };
    t.medianMs = rank(0.5);
    t.p99Ms = rank(0.99);
    return t;
}

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
        // Drops the rest of the line, so the next word read is a key again.
        in.ignore(4096, '\n');
    }
    return -1;
}

long HeapInUseKb() {
#if defined(SPINDLE_SANITIZER_HEAP)
    // A sanitizer's allocator stands in for glibc's, whose counters then read zero.
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#else
    return -1;
#endif
}

void LevelReport::AddFrame(const std::string& stage, double processCpuMs) {
    ++frames;
    stageProcessCpuMs.resize(stageFrames.size());
    for (size_t i = 0; i < stageFrames.size(); ++i)
        if (stageFrames[i].first == stage) {
            ++stageFrames[i].second;
            stageProcessCpuMs[i] += processCpuMs;
            return;
        }
    stageFrames.emplace_back(stage, 1);
    stageProcessCpuMs.push_back(processCpuMs);
}

std::string LevelReport::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["finished"] = finished;
    if (!finished) j["stuck_in"] = stuckIn;
    j["pattern"] = patternId;
    j["vip"] = vip;
    j["offer"] = offer;
    j["accuracy"] = accuracy;
    j["accuracy_percent"] = accuracyPercent;
    j["accuracy_by_stage"] = {{"turning", accuracyTurned}, {"grinding", accuracySanded}};
    j["action"] = action;
    j["replays"] = replays;
    j["repaired"] = repaired;
    j["sanding_undone"] = sandingUndone;
    j["chisels"] = chisels;
    j["colours"] = colours;
    j["markers"] = markers;
    j["coins_before"] = coinsBefore;
    j["coins_after"] = coinsAfter;
    j["kept_slot"] = keptSlot;
    j["coins_at_home"] = coinsAtHome;
    j["sold_slots"] = soldSlots;
    nlohmann::ordered_json stages = nlohmann::ordered_json::object();
    for (const auto& [name, n] : stageFrames) stages[name] = n;
    j["stage_frames"] = stages;
    j["frames"] = frames;
    auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    nlohmann::ordered_json stageCpu = nlohmann::ordered_json::object();
    for (size_t i = 0; i < stageFrames.size(); ++i)
        stageCpu[stageFrames[i].first] =
            ms(i < stageProcessCpuMs.size() ? stageProcessCpuMs[i] / stageFrames[i].second : 0);
    j["stage_process_cpu_ms"] = stageCpu;
    j["frame_cpu_ms"] = {{"median", ms(cpu.medianMs)}, {"p99", ms(cpu.p99Ms)}};
    j["frame_wall_ms"] = {{"median", ms(wall.medianMs)}, {"p99", ms(wall.p99Ms)}};
    j["frame_process_cpu_ms"] = {
        {"median", ms(processCpu.medianMs)}, {"p99", ms(processCpu.p99Ms)}, {"mean", ms(processCpuMeanMs)}};
    j["rss_kb"] = rssKb;
    j["heap_kb"] = heapKb;
    j["live_textures"] = liveTextures;
    j["play_rss_kb"] = playRssKb;
    j["play_heap_kb"] = playHeapKb;
    return j.dump();
}

}  // namespace spindle::bot
