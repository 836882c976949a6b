/*
 * Turns objects a little each frame, by speed times frame time, either on chosen axes or about z
 * alone.
 */
#include "ui/EffectRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace spindle {

void EffectRotation::Awake() {
    // Must be saved before the speed is zeroed, or StartRotating would have nothing to restore.
    originalSpeed = speed;
    if (!shouldRotateOnAwake) speed = 0;
}

void EffectRotation::Update() {
    const float step = speed * engine::Time::UnscaledDeltaTime();
    const engine::Vector3 e(shouldRotateX ? step : 0, shouldRotateY ? step : 0, shouldRotateZ ? step : 0);
    if (e != engine::Vector3(0)) transform()->Rotate(e, engine::Space::Self);
}

void Rotation::Update() { transform()->Rotate(engine::Vector3(0, 0, 100 * engine::Time::DeltaTime())); }

}  // namespace spindle
