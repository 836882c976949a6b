#pragma once
// A 3D rigid body moved by forces and torques (no collisions). Forces added
// during a frame are integrated in the physics phase, then cleared.
// Lifecycle: OnEnable registers the body with Physics, OnDisable removes it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// How AddForce/AddTorque apply their argument.
enum class ForceMode {
    Force,           // continuous: force * dt / mass, applied in the next step
    Acceleration,    // continuous, ignoring mass: force * dt
    Impulse,         // at once: force / mass
    VelocityChange,  // at once: force
};

class Rigidbody : public Component {
public:
    float Mass() const { return mass_; }
    // Mass in kilograms (> 0); the default inertia follows it.
    void SetMass(float m);
    // Linear damping per second (0: none).
    float Drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    // Angular damping per second.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool g) { useGravity_ = g; }
    // A kinematic body is not moved by the integrator.
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool k) { kinematic_ = k; }

    // World-space velocity in units per second.
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    // World-space angular velocity in radians per second.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& w);
    // Upper limit of |angular velocity| in radians per second (default 7).
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
    // Principal moments of inertia in the body's own axes; by default those
    // of a solid unit cube of the body's mass (mass / 6 on each axis).
    Vector3 InertiaTensor() const { return inertia_; }
    void SetInertiaTensor(const Vector3& i);

    // Force in world axes.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque in world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Torque in the body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Physics use: advances the body by dt seconds.
    void Integrate(float dt, const Vector3& gravity);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    void ApplyTorque(const Vector3& worldTorque, ForceMode mode);
    Vector3 WorldInverseInertia(const Vector3& worldVec) const;
    void ClampAngular();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool customInertia_ = false;
    Vector3 inertia_{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};
    float maxAngularVelocity_ = 7;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    // Accumulated this frame: linear and angular accelerations (already divided).
    Vector3 pendingAccel_{0, 0, 0};
    Vector3 pendingAngularAccel_{0, 0, 0};
};

}  // namespace engine
