#pragma once
// What the bot tells about one level: one JSON object on one line.
#include <string>
#include <utility>
#include <vector>

namespace spindle::bot {

// Median and 99th percentile of a run of frame times (nearest rank).
struct FrameTimes {
    double medianMs = 0;
    double p99Ms = 0;
    static FrameTimes Of(std::vector<double> seconds);
};

// The process's resident memory in kB (VmRSS of /proc/self/status); -1 when unreadable.
long ResidentKb();
// Bytes the allocator has handed out and not had back, in KB (-1 where unknown).
long HeapInUseKb();

struct LevelReport {
    int level = 0;  // 1-based
    bool finished = false;
    std::string stuckIn;  // the stage the frame budget ran out in
    int patternId = 0;
    bool vip = false;
    int offer = 0;       // coins the order pays in full
    float accuracy = 0;  // 0..1 as the game computed it
    int accuracyPercent = 0;
    // The piece against the order as each working stage left it.
    float accuracyTurned = 0, accuracySanded = 0;
    std::string action;  // "claim", "claimx3", "keep" or "next"
    int replays = 0;
    bool repaired = false;
    bool sandingUndone = false;        // the grinding stage was replayed to undo the sanding
    std::vector<std::string> chisels;  // in the order they were used
    std::vector<std::string> colours, markers;
    int coinsBefore = 0, coinsAfter = 0;
    // The balance once home had settled, before the errands there (sales,
    // purchases, claims) moved it on to coinsBefore; -1 when not at home.
    int coinsAtHome = -1;
    std::vector<int> soldSlots;  // kept pieces sold at home before this level
    int keptSlot = -1;
    std::vector<std::pair<std::string, int>> stageFrames;  // in the order the stages came
    // CPU of every thread summed over each stage's frames, in stageFrames' order.
    std::vector<double> stageProcessCpuMs;
    int frames = 0;
    FrameTimes cpu;         // the engine's thread, presenting excluded
    FrameTimes wall;        // the whole frame, presenting included
    FrameTimes processCpu;  // CPU of every thread of the process (the rasteriser's too)
    double processCpuMeanMs = 0;
    long rssKb = -1;  // as the level is left (the next scene just loaded)
    long heapKb = -1;
    int liveTextures = -1;
    // In the play scene once its results are up (the last attempt's): the
    // lathe's working set, away from any scene's loading.
    long playRssKb = -1;
    long playHeapKb = -1;

    // Counts one frame in `stage`.
    void AddFrame(const std::string& stage, double processCpuMs = 0);
    std::string ToJsonLine() const;
};

}  // namespace spindle::bot
