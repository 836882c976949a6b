#pragma once
// Where a tool is drawn, for taking hold of it: a press counts as on the tool
// when it lands on the visible part (alpha at least a half) of one of the
// pictures on the tool and its children, the handle as much as the blade,
// and not on the transparent margins around them.
#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace spindle::ToolPicture {

// How far beside a picture a fingertip may still land, world units.
constexpr float GRAB_SLACK = 0.03f;

// Whether `tool` shows any picture.
bool HasPicture(const engine::Transform& tool);
// Whether the world point `p` (x, y) lies on a visible texel of one of the
// tool's pictures, or within `slack` world units of one.
bool Covers(const engine::Transform& tool, engine::Vector2 p, float slack = GRAB_SLACK);
// A world point (x, y) well inside the picture named `child` (a child of the
// tool, the first picture when empty): the middle of its visible texels, or
// the visible texel nearest to it.
std::optional<engine::Vector2> HoldPoint(const engine::Transform& tool, const std::string& child = "");

}  // namespace spindle::ToolPicture
