#pragma once
// CPU particles: emitted at a rate and in bursts from a simple shape, moved
// by their velocity, gravity and drag, sized and coloured over their life.
// A ParticleSystemRenderer on the same object draws them.
// Lifecycle: Start (and OnEnable after that) plays when playOnAwake is set;
// Update simulates (scaled time unless useUnscaledTime); OnDisable stops and clears.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// A value picked uniformly between min and max for each particle.
struct RandomRange {
    float min = 0, max = 0;
    RandomRange() = default;
    RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over normalised life (0 at birth, 1 at death), linear between keys.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;  // sorted by time
    ColorGradient() = default;
    ColorGradient(Color from, Color to) : keys{{0.0f, from}, {1.0f, to}} {}
    Color Evaluate(float t) const;
};

// A multiplier over normalised life, linear between keys; empty means 1.
struct LifeCurve {
    std::vector<std::pair<float, float>> keys;
    LifeCurve() = default;
    LifeCurve(float from, float to) : keys{{0.0f, from}, {1.0f, to}} {}
    float Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;      // 0 repeats for as long as the system emits
    float interval = 0;  // seconds between cycles
};

enum class ParticleShape {
    Point,   // from the origin, along local +y within the cone angle
    Cone,    // from a disc of `radius` across y, along +y within `angle`
    Sphere,  // from a ball of `radius`, outwards
    Circle,  // from a circle of `radius` in the x-y plane, outwards in that plane
    Box,     // from a box of `boxSize`, along +y
};

enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    float rotation = 0;         // degrees about the view axis
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    float size = 1;
    Color startColor = Color::White();
    Color color = Color::White();
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 5;  // seconds in one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    RandomRange startLifetime{5};
    RandomRange startSpeed{5};
    RandomRange startSize{1};
    RandomRange startRotation{0};  // degrees
    RandomRange angularVelocity{0};
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // each particle picks between the two
    float gravityModifier = 0;             // x 9.81 units per second squared, downwards
    float drag = 0;                        // velocity damping per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;  // degrees
    float radius = 1;
    Vector3 boxSize{1, 1, 1};
    // Over lifetime.
    ColorGradient colorOverLifetime;  // multiplies the start colour; empty: none
    LifeCurve sizeOverLifetime;       // multiplies the start size

    // Starts (or resumes) emitting; a stopped system starts a new cycle.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes simulation and emission; Play resumes.
    void Pause();
    // Removes every living particle.
    void Clear();
    // Emits `count` particles at once.
    void Emit(int count);
    // Advances by `dt` seconds (as Update does).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float SystemTime() const { return time_; }
    // Reseeds this system's own random stream (it starts from the game's stream).
    void SetSeed(uint32_t seed) { rng_.seed(seed); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float Pick(const RandomRange& r);
    void Spawn();
    // Rate emission for dt seconds and every burst due before cycle time `to`.
    void EmitOverTime(float to, float dt);
    void Age(float dt);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false;
    bool hadParticles_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float delayLeft_ = 0;
    float time_ = 0;  // within the cycle
    float emitCarry_ = 0;
    bool started_ = false;
    std::vector<int> burstCyclesDone_;
};

}  // namespace engine
