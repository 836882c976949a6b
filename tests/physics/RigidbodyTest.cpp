/*
 * Steps rigid bodies by hand at 60 frames a second and compares their motion with closed-form
 * results. Forces and torques pile up on a body until the next Tick, which turns them into
 * velocity, moves the body with the new velocity and clears them. The tests also cover gravity,
 * drag, the spin limit, torque in body axes and the bodies that a step leaves out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// The expected values assume that one Tick integrates exactly one step of this length.
constexpr float kDt = 1.0f / 60.0f;

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is static and outlives an engine, so it is reset before the new one is made.
        Time::Reset();
        engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>());
    }
    void TearDown() override { engine_.reset(); }
    Rigidbody* MakeBody(float mass, bool gravity) {
        auto* go = GameObject::Create("Body");
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        // Without drag on the spin, the expected angular velocities follow from torque and inertia
        // alone.
        rb->SetAngularDrag(0);
        return rb;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(RigidbodyTest, ConstantContinuousForceIntegratesAsForceTimesDtOverMass) {
    Rigidbody* rb = MakeBody(2.0f, false);
    const Vector3 force(4, -2, 1);
    const int frames = 30;
    for (int i = 0; i < frames; ++i) {
        // Added again on every frame, because a step uses the force up.
        rb->AddForce(force);
        engine_->Tick(kDt);
    }
    // Semi-implicit Euler: v_n = n a dt, x_n = a dt^2 n(n+1)/2.
    const Vector3 a = force / 2.0f;
    const Vector3 v = a * (frames * kDt);
    // For x this gives 2 * 465 / 3600 = 0.258. Moving with the old velocity would give n(n-1)/2
    // and 0.242, well outside the tolerance.
    const Vector3 x = a * (kDt * kDt * frames * (frames + 1) / 2.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rb->Velocity()[k], v[k], 1e-4f) << k;
        EXPECT_NEAR(rb->transform()->Position()[k], x[k], 1e-4f) << k;
    }
}

TEST_F(RigidbodyTest, ForcesAreClearedAfterEachStepAndGravityAndDragApply) {
    Rigidbody* rb = MakeBody(1.0f, false);
    // 60 N on 1 kg for 1/60 s gives 1 m/s; the second Tick must add nothing.
    rb->AddForce(Vector3(60, 0, 0));
    engine_->Tick(kDt);
    engine_->Tick(kDt);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-5f);  // one frame's worth only

    Rigidbody* falling = MakeBody(5.0f, true);
    for (int i = 0; i < 60; ++i) engine_->Tick(kDt);
    EXPECT_NEAR(falling->Velocity().y, Physics::Gravity().y, 1e-3f);  // independent of mass

    Rigidbody* damped = MakeBody(1.0f, false);
    damped->SetDrag(3.0f);
    damped->SetVelocity(Vector3(2, 0, 0));
    engine_->Tick(kDt);
    // Drag divides the velocity: 2 / 1.05 = 1.90476. Multiplying by 1 - 0.05 would give 1.9 and
    // fail.
    EXPECT_NEAR(damped->Velocity().x, 2.0f / (1.0f + 3.0f * kDt), 1e-5f);
}

TEST_F(RigidbodyTest, AngularVelocityIsClampedToTheMaximum) {
    Rigidbody* rb = MakeBody(1.0f, false);
    EXPECT_FLOAT_EQ(rb->MaxAngularVelocity(), 7.0f);
    // The detached-piece kick: far more than the limit in one frame.
    rb->AddRelativeTorque(Vector3(1000, 200, 50));
    engine_->Tick(kDt);
    const Vector3 w = rb->AngularVelocity();
    EXPECT_NEAR(glm::length(w), 7.0f, 1e-4f);
    EXPECT_NEAR(w.y / w.x, 0.2f, 1e-4f);  // direction kept
    EXPECT_NEAR(w.z / w.x, 0.05f, 1e-4f);

    // The same kick now passes the old limit and is held at the new one.
    rb->SetMaxAngularVelocity(100.0f);
    rb->AddTorque(Vector3(1000, 200, 50));
    engine_->Tick(kDt);
    EXPECT_GT(glm::length(rb->AngularVelocity()), 7.0f);
    EXPECT_LE(glm::length(rb->AngularVelocity()), 100.0f + 1e-3f);
}

TEST_F(RigidbodyTest, RelativeTorqueUsesTheBodysAxesAndInertia) {
    Rigidbody* rb = MakeBody(1.0f, false);
    rb->transform()->SetRotation(Euler(0, 90, 0));  // local x points along world -z
    rb->AddRelativeTorque(Vector3(1, 0, 0));
    engine_->Tick(kDt);
    // Unit-cube inertia of a 1 kg body is 1/6: one frame gives 6 dt rad/s.
    const Vector3 w = rb->AngularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
    // One frame gives -0.1 rad/s about z; a torque taken in world axes would have shown up in w.x
    // instead.
    EXPECT_NEAR(w.z, -6.0f * kDt, 1e-5f);
}

TEST_F(RigidbodyTest, SpinTurnsTheTransform) {
    Rigidbody* rb = MakeBody(1.0f, false);
    // A quarter turn per second for 60 frames carries the body's right axis from +x to +y.
    rb->SetAngularVelocity(Vector3(0, 0, PI / 2));
    for (int i = 0; i < 60; ++i) engine_->Tick(kDt);
    const Vector3 right = rb->transform()->Right();
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicDisabledAndInactiveBodiesStayPut) {
    // All three have gravity on, so a body that was stepped by mistake would have fallen.
    Rigidbody* kinematic = MakeBody(1.0f, true);
    kinematic->SetIsKinematic(true);
    Rigidbody* disabled = MakeBody(1.0f, true);
    disabled->SetEnabled(false);
    Rigidbody* inactive = MakeBody(1.0f, true);
    inactive->gameObject()->SetActive(false);
    for (int i = 0; i < 10; ++i) engine_->Tick(kDt);
    for (Rigidbody* rb : {kinematic, disabled, inactive})
        EXPECT_EQ(rb->transform()->Position(), Vector3(0, 0, 0)) << rb->Name();
    // Being inactive only suspends the body: it falls again on the next Tick.
    inactive->gameObject()->SetActive(true);
    engine_->Tick(kDt);
    EXPECT_LT(inactive->transform()->Position().y, 0.0f);
}

}  // namespace
