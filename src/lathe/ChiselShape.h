#pragma once
// A tool's cutting outline: a convex polygon listed counter-clockwise (x right,
// y up), in world units relative to the tool's position plus `offset`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace spindle {

class ChiselShape : public engine::Component {
public:
    engine::Vector2 offset{0, 0};
    std::vector<engine::Vector2> points;
};

}  // namespace spindle
