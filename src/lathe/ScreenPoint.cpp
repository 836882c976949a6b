/*
 * Both functions look up the main camera on each call and report its absence as 0 or as no value,
 * so callers need no camera check beforehand.
 */
#include "lathe/ScreenPoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace spindle::ScreenPoint {

float MainCameraZ() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->transform()->Position().z : 0.0f;
}

std::optional<engine::Vector3> ToWorld(engine::Vector2 screen, float depth) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(engine::Vector3(screen, depth));
}

}  // namespace spindle::ScreenPoint
