#pragma once
// Authoring helper: a dome outline (a half-disc on a stem) for a 2D collider.
// Lifecycle: Update.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace spindle {

class TurningShapeCreator : public engine::Component {
public:
    engine::Vector2 offset{0, 0};
    int segment = 0;
    float width = 0;
    float height = 0;

    // segment + 3 points: the arc, then the two foot points on y = 0.
    std::vector<engine::Vector2> DomePoints() const;

    void Update() override;
};

}  // namespace spindle
