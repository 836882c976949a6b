/*
 * Steps particle systems by hand with Simulate and checks emission counts, bursts, life cycle and
 * particle motion. Make returns a quiet system with no start speed and no continuous rate, and a
 * test then adds what it needs. Particles come from Play followed by simulated time, or at once
 * from Emit. The Engine on a null platform is built before the objects and released after the
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>()); }
    void TearDown() override { engine_.reset(); }
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("Chips")->AddComponent<ParticleSystem>();
        // Emission must wait for the test's own Play or Emit, or the counts below would be off.
        ps->playOnAwake = false;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 0.0f;
        ps->rateOverTime = 0;
        return ps;
    }
    static void Run(ParticleSystem* ps, int steps, float dt) {
        for (int i = 0; i < steps; ++i) ps->Simulate(dt);
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(ParticleSystemTest, RateFillsToRateTimesLifetimeAndStopLetsThemDie) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 20;
    ps->Play();
    Run(ps, 5, 0.05f);  // 0.25 s
    // 20 per second for 0.25 s gives 5, and none has reached its 1 s lifetime.
    EXPECT_EQ(ps->ParticleCount(), 5);
    Run(ps, 60, 0.05f);  // 3 s: steady state, looping past the 5 s cycle is not reached yet
    // Births and deaths balance at rate times lifetime, 20 * 1 = 20. The tolerance of 1 covers a
    // birth or death falling on a step boundary.
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    Run(ps, 60, 0.05f);  // across the cycle end: emission goes on
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);

    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    const int before = ps->ParticleCount();
    Run(ps, 10, 0.05f);
    EXPECT_LT(ps->ParticleCount(), before);
    // 21 steps after Stop make 1.05 s, longer than the 1 s lifetime, so even the youngest particle
    // is gone.
    Run(ps, 11, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsFireOnTimeEachCycleAndTheCapHolds) {
    ParticleSystem* ps = Make();
    // A long lifetime keeps particles from dying during the test, so the counts are pure sums of
    // bursts.
    ps->startLifetime = 100.0f;
    ps->duration = 1.0f;
    // The second burst emits 5 particles three times, 0.1 s apart, starting at 0.5 s.
    ps->bursts = {{0.0f, 30, 1, 0}, {0.5f, 5, 3, 0.1f}};
    ps->Play();
    ps->Simulate(0.01f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    Run(ps, 49, 0.01f);  // up to 0.5 s, the second burst not yet
    EXPECT_EQ(ps->ParticleCount(), 30);
    // One long step must not skip repeats: 30 + 3 * 5 = 45.
    ps->Simulate(0.3f);  // 0.5, 0.6 and 0.7 in one step
    EXPECT_EQ(ps->ParticleCount(), 45);
    // Time reaches about 1.05 s of a 1 s cycle, so 30 more arrive and the total is 75.
    ps->Simulate(0.25f);  // wraps into the next cycle: the time-0 burst again
    EXPECT_EQ(ps->ParticleCount(), 75);

    ps->maxParticles = 80;
    // From 75, just 5 of the 50 fit under the cap.
    ps->Emit(50);
    EXPECT_EQ(ps->ParticleCount(), 80);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotSystemEndsAfterItsDurationAndReplays) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 10;
    ps->startLifetime = 10.0f;
    ps->Play();
    // 1 s is simulated, but emission ends with the 0.5 s duration: 10 * 0.5 = 5 particles.
    Run(ps, 20, 0.05f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Play();  // a finished system starts a new cycle
    // The first 5 live for 10 s and are kept by the replay, so another 5 make 10.
    Run(ps, 10, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 10);

    ps->Pause();
    const int held = ps->ParticleCount();
    const float age = ps->Particles().front().age;
    Run(ps, 10, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), held);
    EXPECT_FLOAT_EQ(ps->Particles().front().age, age);
    ps->gameObject()->SetActive(false);  // disabling clears
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityDragSizeAndColourOverLife) {
    ParticleSystem* ps = Make();
    ps->shape = ParticleShape::Point;
    ps->angle = 0;
    ps->startSpeed = 2.0f;
    ps->startSize = 0.4f;
    ps->startLifetime = 2.0f;
    ps->gravityModifier = 1;
    ps->sizeOverLifetime = LifeCurve(1, 0);
    ps->colorOverLifetime = ColorGradient(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
    ps->transform()->SetRotation(Euler(0, 0, 90));  // local +y points along world -x
    ps->Emit(1);
    // One second is half of the 2 s lifetime, so size falls from 0.4 to 0.2, and alpha and green
    // from 1 to 0.5.
    Run(ps, 100, 0.01f);
    const Particle& p = ps->Particles().front();
    // Local space: launched along local +y; world-down gravity is local -x for this rotation.
    EXPECT_NEAR(p.velocity.y, 2.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, -9.81f, 1e-2f);
    EXPECT_NEAR(p.size, 0.2f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);

    ParticleSystem* damped = Make();
    damped->shape = ParticleShape::Point;
    damped->angle = 0;
    damped->startSpeed = 1.0f;
    damped->drag = 1.0f;
    damped->simulationSpace = ParticleSpace::World;
    damped->transform()->SetPosition(Vector3(5, 0, 0));
    damped->Emit(1);
    // In world space a particle stores the emitter's world position, not an offset from it.
    EXPECT_EQ(damped->Particles().front().position, Vector3(5, 0, 0));
    damped->Simulate(0.1f);
    // Drag divides the velocity by 1 + drag * dt, here 1.1, giving about 0.909. The tolerance is
    // tight enough to tell this from 1 - 0.1 = 0.9.
    EXPECT_NEAR(damped->Particles().front().velocity.y, 1.0f / 1.1f, 1e-5f);
}

}  // namespace
