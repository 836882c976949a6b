#pragma once
// Screen points of the pointer as world points on the plane the tools move
// in, through the main camera.
#include <optional>

#include "engine/math/Math.h"

namespace spindle::ScreenPoint {

// The main camera's world z (0 when there is no camera).
float MainCameraZ();
// `screen` (pixels, bottom left) projected `depth` world units in front of
// the main camera; none without a camera.
std::optional<engine::Vector3> ToWorld(engine::Vector2 screen, float depth);

}  // namespace spindle::ScreenPoint
