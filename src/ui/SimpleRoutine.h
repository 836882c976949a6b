#pragma once
// Waits for a condition over frames, runs an action, then removes itself.
// Deactivating or destroying its object ends the wait silently.
#include <functional>

#include "engine/core/Component.h"

namespace spindle {

class SimpleRoutine : public engine::Component {
public:
    // Adds a helper to `go`, or to a new object named "SimpleRoutine" when go is null.
    static SimpleRoutine* Create(engine::GameObject* go, bool autoDestruct);

    // Checks `condition` now and then once a frame; the first time it holds,
    // runs `action` and finishes.
    void WaitUntil(std::function<bool()> condition, std::function<void()> action);
    void FinishAndDestroy(const std::function<void()>& onFinished);
    void StopRoutineManually();

    bool AutoDestruct = true;

private:
    engine::Routine Wait(std::function<bool()> condition, std::function<void()> action);
    bool ownsObject_ = false;
};

}  // namespace spindle
