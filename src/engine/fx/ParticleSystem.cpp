#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Needs keys sorted by time, and holds the end values outside their range. With keys (0, 1) and
// (1, 0), t = 0.25 gives u = 0.25 and the result 0.75.
template <typename T, typename LerpFn>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T fallback, LerpFn lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t. Two inner keys at the same time thus make a step: t
        // equal to it takes the first, anything later blends from the second.
        if (t > keys[i].first) continue;
        const float span = keys[i].first - keys[i - 1].first;
        const float u = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
        return lerp(keys[i - 1].second, keys[i].second, u);
    }
    return keys.back().second;
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::White(), [](const Color& a, const Color& b, float u) { return Lerp(a, b, u); });
}

float LifeCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

void ParticleSystem::Awake() {
    // Its own stream, seeded from the game's, so a system's particles do not
    // disturb other random draws and seeded runs repeat.
    rng_.seed(static_cast<uint32_t>(Random::Range(0, INT_MAX)));
}

void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake && !playing_) Play();
}

// Does nothing before Start has run, so the first automatic play comes from Start and later ones
// from here.
void ParticleSystem::OnEnable() {
    if (started_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    // Live particles move every frame; the frame they all die in shows them gone.
    const bool any = !particles_.empty();
    if (any || hadParticles_) Redraw::Mark();
    hadParticles_ = any;
}

// Resumes where it was if paused in mid-play, does nothing if already emitting, and otherwise
// begins a new cycle. Particles still alive are kept in each case.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    delayLeft_ = std::max(0.0f, startDelay);
    emitCarry_ = 0;
    burstCyclesDone_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    // Also lifts a pause, so particles left alive go on ageing.
    paused_ = false;
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() {
    // A stopped system can be paused too while it has particles left to freeze.
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() {
    if (!particles_.empty()) Redraw::Mark();
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Pick(const RandomRange& r) {
    // A constant uses no random draw, so turning it into a range shifts the later draws of a
    // seeded run.
    if (r.min == r.max) return r.min;
    // The distribution needs its bounds in order; sorting them lets (3, 1) work as (1, 3).
    return std::uniform_real_distribution<float>(std::min(r.min, r.max), std::max(r.min, r.max))(rng_);
}

void ParticleSystem::Spawn() {
    // When full, the new particle is dropped and the old ones stay.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float phi = unit(rng_) * 2 * PI;
    Vector3 pos(0), dir(0, 1, 0);
    auto coneDir = [&] {
        // Tilt away from +y, spread evenly over the angle: 0 gives straight up, 180 reaches every
        // direction.
        const float tilt = unit(rng_) * std::clamp(angle, 0.0f, 180.0f) * Deg2Rad;
        return Vector3(std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi));
    };
    switch (shape) {
        case ParticleShape::Point: dir = coneDir(); break;
        case ParticleShape::Cone: {
            // The square root spreads points evenly by area. With radius 2, a draw of 0.25 gives r
            // = 1, so a quarter of them fall in the inner half, which is a quarter of the disc.
            const float r = radius * std::sqrt(unit(rng_));
            const float a = unit(rng_) * 2 * PI;
            pos = Vector3(r * std::cos(a), 0, r * std::sin(a));
            dir = coneDir();
            break;
        }
        case ParticleShape::Sphere: {
            // An even z with an even phi gives directions spread evenly over the sphere. The max
            // below keeps rounding from putting a negative number under the root.
            const float z = unit(rng_) * 2 - 1;
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = Vector3(s * std::cos(phi), s * std::sin(phi), z);
            // The cube root does for volume what the square root does for area: a draw of 0.125
            // lands at half the radius.
            pos = dir * (radius * std::cbrt(unit(rng_)));
            break;
        }
        case ParticleShape::Circle:
            dir = Vector3(std::cos(phi), std::sin(phi), 0);
            pos = dir * (radius * std::sqrt(unit(rng_)));
            break;
        case ParticleShape::Box: pos = (Vector3(unit(rng_), unit(rng_), unit(rng_)) - 0.5f) * boxSize; break;
    }
    Particle p;
    const float speed = Pick(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        // Converted once at birth, so moving the object later leaves the particle behind. Velocity
        // takes only the rotation, so scale does not change its speed.
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->Rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Age divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-4f, Pick(startLifetime));
    p.startSize = p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    // One draw blends all channels together, so the colour lies on the line between the two.
    p.startColor = Lerp(startColor, startColorMax, unit(rng_));
    p.color = colorOverLifetime.keys.empty() ? p.startColor : p.startColor * colorOverLifetime.Evaluate(0);
    p.size = p.startSize * sizeOverLifetime.Evaluate(0);
    particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
    Vector3 g(0, -kGravity * gravityModifier, 0);
    // Gravity pulls down in the world, whichever way a local system faces.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0) g = glm::inverse(transform()->Rotation()) * g;
    // Stays above 0 and at most 1, so strong drag slows a particle but never reverses it: drag 2
    // with dt 0.5 halves the velocity.
    const float damping = 1.0f / (1.0f + std::max(0.0f, drag) * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        // The last step may overshoot the lifetime, so t is capped at the end of the curves.
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * sizeOverLifetime.Evaluate(t);
        p.color = colorOverLifetime.keys.empty() ? p.startColor : p.startColor * colorOverLifetime.Evaluate(t);
    }
    // Erased in place, keeping birth order (oldest drawn first).
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOverTime(float to, float dt) {
    emitCarry_ += std::max(0.0f, rateOverTime) * dt;
    // A little slack so float time steps summing to a whole particle emit it.
    const int n = static_cast<int>(emitCarry_ + 1e-4f);
    // The fraction carries over: at rate 10 and dt 0.016 each step adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12. The slack can leave a tiny negative carry, which the
    // next step makes up.
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        int& done = burstCyclesDone_[i];
        while (b.cycles == 0 || done < b.cycles) {
            // Time 1, interval 0.5 and 3 cycles fire at 1, 1.5 and 2. A burst due exactly at `to`
            // waits for the next step.
            const float at = b.time + static_cast<float>(done) * std::max(0.0f, b.interval);
            if (at >= to) break;
            Emit(b.count);
            ++done;
            if (b.interval <= 0 && b.cycles == 0) break;  // an endless burst with no interval fires once a cycle
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Runs before emission, so new particles first age in the next step, and before the playing
    // check, so a stopped system still empties.
    Age(dt);
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time past the delay emits: 0.1 left and dt 0.25 leaves 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // The bursts may be edited during play; existing counts stay and added entries start at 0.
    if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
    const float cycle = std::max(1e-3f, duration);
    float end = time_ + dt;
    if (end < cycle) {
        EmitOverTime(end, dt);
        time_ = end;
        return;
    }
    // Finishes the old cycle before the new one. With a cycle of 1, time_ 0.9 and dt 0.3, this
    // covers 0.1 and the call after the wrap covers 0.2.
    EmitOverTime(cycle, cycle - time_);
    if (!looping) {
        // A one-shot system stops emitting at the end of its cycle.
        emitting_ = false;
        playing_ = false;
        time_ = cycle;
        return;
    }
    end = std::fmod(end - cycle, cycle);
    std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
    EmitOverTime(end, end);
    time_ = end;
}

}  // namespace engine
