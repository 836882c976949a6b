#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

namespace engine {

void Physics::Register(Rigidbody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void Physics::Unregister(Rigidbody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void Physics::Step(float dt) {
    // Integrating runs no game code, but walk a copy all the same: the list
    // must not change under the loop.
    const std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* b : bodies)
        if (b->IsActiveAndEnabled()) b->Integrate(dt, gravity_);
}

}  // namespace engine
