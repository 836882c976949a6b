#pragma once
// Spins its object in its own space, in unscaled time so it keeps turning while
// the game is paused. Lifecycle: Awake, Update.
#include "engine/core/Component.h"

namespace spindle {

class EffectRotation : public engine::Component {
public:
    float speed = 90;  // degrees per second
    bool shouldRotateOnAwake = true;
    bool shouldRotateX = false, shouldRotateY = false, shouldRotateZ = true;

    void Awake() override;
    void Update() override;
    void StopRotating() { speed = 0; }
    void StartRotating() { speed = originalSpeed; }

private:
    float originalSpeed = 0;
};

// Turns its object about its own z axis at 100 degrees per second (game time).
class Rotation : public engine::Component {
public:
    void Update() override;
};

}  // namespace spindle
