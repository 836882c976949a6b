#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"

namespace engine {

// The Object base is still intact here, so StopAll can read the id it matches routines by.
Component::~Component() { RoutineScheduler::StopAll(this); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::Name() const { return gameObject_ ? gameObject_->GetName() : Object::Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Redraw::Mark();
    if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!enableCalled_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
        StopAllRoutines();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // A routine cannot run on an inactive component, like a disabled behaviour.
    if (!IsActiveAndEnabled()) return 0;
    return RoutineScheduler::Start(this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopRoutines(const std::string& name) { RoutineScheduler::StopByName(this, name); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
