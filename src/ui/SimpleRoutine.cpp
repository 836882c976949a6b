/*
 * Runs the wait as a coroutine and sends both its normal end and a manual stop through
 * FinishAndDestroy, which decides what to remove.
 */
#include "ui/SimpleRoutine.h"

#include "engine/core/GameObject.h"

namespace spindle {

SimpleRoutine* SimpleRoutine::Create(engine::GameObject* go, bool autoDestruct) {
    bool owns = false;
    if (!go) {
        go = engine::GameObject::Create("SimpleRoutine");
        owns = true;
    }
    auto* r = go->AddComponent<SimpleRoutine>();
    r->ownsObject_ = owns;
    r->AutoDestruct = autoDestruct;
    return r;
}

void SimpleRoutine::WaitUntil(std::function<bool()> condition, std::function<void()> action) {
    StartRoutine(Wait(std::move(condition), std::move(action)), "WaitUntil");
}

engine::Routine SimpleRoutine::Wait(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Until(condition);
    FinishAndDestroy(action);
}

void SimpleRoutine::FinishAndDestroy(const std::function<void()>& onFinished) {
    if (onFinished) onFinished();
    if (!AutoDestruct) return;
    // An object made by Create goes as a whole; a caller's object loses just this component and
    // keeps its others.
    if (ownsObject_)
        engine::Destroy(gameObject());
    else
        engine::Destroy(this);
}

void SimpleRoutine::StopRoutineManually() {
    StopAllRoutines();
    // Passing no callback means a wait cut short here ends without its action.
    FinishAndDestroy(nullptr);
}

}  // namespace spindle
