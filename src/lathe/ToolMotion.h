#pragma once
// The moved mark the tools cut by, and the contact watchdog they share.
// Any change of the tool's world position sets the mark (as the engine's
// transform change flag would); the cutting step clears it.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleSystem;
}

namespace spindle {

class MovedMark {
public:
    bool IsSet(const engine::Transform& t) const { return forced || t.Position() != clearedAt; }
    void Set() { forced = true; }
    void Clear(const engine::Transform& t) {
        forced = false;
        clearedAt = t.Position();
    }

private:
    engine::Vector3 clearedAt{0, 0, 0};
    bool forced = true;  // a new tool counts as moved once
};

// The effects of a tool touching and leaving the wood: chips or dust, the
// carving sound and a vibration (either pointer may be null).
void StartContactEffects(engine::ParticleSystem* particles);
void StopContactEffects(engine::ParticleSystem* particles);

// Ends contact once the tool has not moved for `timeout` seconds. Runs one
// step a frame after the frame's updates for the tool's whole life. Motion is
// read from the world position as well as the mark, so the watchdog does not
// depend on whether the cut has already cleared the mark this frame.
engine::Routine ContactWatchdog(engine::Ref<engine::Transform> tool, const MovedMark& mark, float timeout,
                                std::function<bool()> contacting, std::function<void()> endContact);

}  // namespace spindle
