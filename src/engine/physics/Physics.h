#pragma once
// The 3D physics step: integrates every enabled Rigidbody once per frame, in
// the engine's physics phase (after LateUpdate, before rendering).
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Rigidbody;

class Physics {
public:
    // Gravity applied to bodies that use it (default (0, -9.81, 0)).
    static Vector3 Gravity() { return gravity_; }
    static void SetGravity(const Vector3& g) { gravity_ = g; }
    // Advances every enabled, non-kinematic body by dt seconds.
    static void Step(float dt);
    // The bodies currently registered (enabled ones).
    static const std::vector<Rigidbody*>& Bodies() { return bodies_; }

    // Rigidbody use.
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);

private:
    static inline Vector3 gravity_{0, -9.81f, 0};
    static inline std::vector<Rigidbody*> bodies_;
};

}  // namespace engine
