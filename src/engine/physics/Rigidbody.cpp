/*
 * Moves a body from accumulated forces and torques. Continuous modes gather in the pending
 * accelerations until Integrate uses and clears them, while Impulse and VelocityChange alter the
 * velocities at once. Physics calls Integrate on registered bodies, and registration follows
 * enabling and disabling.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

void Rigidbody::SetMass(float m) {
    // The floor keeps later divisions by mass finite, even for zero or negative input.
    mass_ = m > 1e-7f ? m : 1e-7f;
    // Mass 3 gives 0.5 on each axis. Once SetInertiaTensor has been called, mass changes leave the
    // inertia alone.
    if (!customInertia_) inertia_ = Vector3(mass_ / 6.0f);
}

void Rigidbody::SetInertiaTensor(const Vector3& i) {
    inertia_ = glm::max(i, Vector3(1e-7f));
    customInertia_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    ClampAngular();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        // The division happens here, so a SetMass later in the frame doesn't change forces already
        // added.
        case ForceMode::Force: pendingAccel_ += force / mass_; break;
        case ForceMode::Acceleration: pendingAccel_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { ApplyTorque(torque, mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    ApplyTorque(transform()->Rotation() * torque, mode);
}

// Angular response I^-1 * v with the diagonal inertia held in the body's axes.
Vector3 Rigidbody::WorldInverseInertia(const Vector3& worldVec) const {
    // inertia_ is only diagonal in the body's axes, so the vector is turned into them, divided per
    // axis and turned back.
    const Quaternion r = transform()->Rotation();
    const Vector3 local = glm::inverse(r) * worldVec;
    return r * (local / inertia_);
}

void Rigidbody::ApplyTorque(const Vector3& worldTorque, ForceMode mode) {
    // The acceleration modes ignore inertia, as the linear ones ignore mass.
    switch (mode) {
        case ForceMode::Force: pendingAngularAccel_ += WorldInverseInertia(worldTorque); break;
        case ForceMode::Acceleration: pendingAngularAccel_ += worldTorque; break;
        case ForceMode::Impulse:
            angularVelocity_ += WorldInverseInertia(worldTorque);
            ClampAngular();
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += worldTorque;
            ClampAngular();
            break;
    }
}

void Rigidbody::ClampAngular() {
    const float len = glm::length(angularVelocity_);
    // Scales the length and keeps the axis: (0, 0, 14) with a limit of 7 becomes (0, 0, 7).
    if (len > maxAngularVelocity_ && len > 0) angularVelocity_ *= maxAngularVelocity_ / len;
}

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    if (kinematic_ || dt <= 0) {
        // Pending forces are dropped, not saved, so a body doesn't jump with stored-up force when
        // it stops being kinematic.
        pendingAccel_ = pendingAngularAccel_ = Vector3(0);
        return;
    }
    // Semi-implicit Euler: velocities first, then the pose from the new velocities.
    Vector3 accel = pendingAccel_;
    // Gravity is already an acceleration and isn't divided by mass.
    if (useGravity_) accel += gravity;
    velocity_ += accel * dt;
    // This factor stays above 0 and at most 1, so strong drag slows a body but can't reverse it:
    // drag 2 with dt 0.5 halves the velocity.
    velocity_ *= 1.0f / (1.0f + drag_ * dt);
    angularVelocity_ += pendingAngularAccel_ * dt;
    angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
    ClampAngular();
    pendingAccel_ = pendingAngularAccel_ = Vector3(0);

    Transform* t = transform();
    // Uses the velocity just updated: from rest with gravity -9.81 and dt 0.1, the body already
    // moves -0.0981 in this step.
    t->SetPosition(t->Position() + velocity_ * dt);
    const float w = glm::length(angularVelocity_);
    if (w > 0) {
        // The velocity is in world axes, so the spin multiplies from the left. Normalising stops
        // rounding errors from building up over many steps.
        const Quaternion spin = AngleAxis(w * dt * Rad2Deg, angularVelocity_ / w);
        t->SetRotation(glm::normalize(spin * t->Rotation()));
    }
}

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }
Rigidbody::~Rigidbody() { Physics::Unregister(this); }

}  // namespace engine
