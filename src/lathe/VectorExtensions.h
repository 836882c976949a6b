#pragma once
// Copies of a vector with one component replaced.
#include "engine/math/Math.h"

namespace spindle::VectorExtensions {

inline engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
inline engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }

}  // namespace spindle::VectorExtensions
