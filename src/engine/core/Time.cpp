/*
 * Turns each frame's raw duration into the values the clock getters return.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float unscaledDt) {
    realtime_ += std::max(unscaledDt, 0.0f);  // real time is never capped
    // With the default cap and scale 1, a 2 s hitch moves game time by 1/3 s.
    unscaledDt = std::clamp(unscaledDt, 0.0f, maxDelta_);
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDt;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = realtime_ = 0;
    timeScale_ = 1;
    maxDelta_ = 1.0f / 3.0f;
    frameCount_ = 0;
}

}  // namespace engine
