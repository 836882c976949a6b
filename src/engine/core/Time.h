#pragma once
// Game and real time, advanced once per frame by the engine.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled and capped duration of this frame.
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled game time since start at the beginning of this frame.
    static float GetTime() { return time_; }
    static float UnscaledTime() { return unscaledTime_; }
    // Wall-clock seconds since start (headless runs: the sum of unscaled steps).
    static float RealtimeSinceStartup() { return realtime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float MaximumDeltaTime() { return maxDelta_; }
    static void SetMaximumDeltaTime(float s) { maxDelta_ = s; }
    static uint64_t FrameCount() { return frameCount_; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Engine only: start a frame that lasted `unscaledDt` seconds.
    static void Advance(float unscaledDt);
    // Engine and tests only: back to the state of a fresh run.
    static void Reset();

private:
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline float timeScale_ = 1, maxDelta_ = 1.0f / 3.0f;
    static inline uint64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
