#include "lathe/TurningShapeCreator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace spindle {

std::vector<engine::Vector2> TurningShapeCreator::DomePoints() const {
    std::vector<engine::Vector2> pts(static_cast<size_t>(std::max(segment, 0)) + 3);
    // Integer division on purpose: the arc stops short of 180 degrees when 180
    // is not a multiple of the segment count.
    const int step = segment != 0 ? 180 / segment : 0;
    for (int i = 0; i <= segment; ++i) {
        const float a = static_cast<float>(step * i) * engine::Deg2Rad;
        pts[static_cast<size_t>(i)] = {offset.x + 0.5f * width * std::cos(a),
                                       offset.y + height + 0.5f * width * std::sin(a)};
    }
    pts[pts.size() - 2] = {-0.5f * width, 0.0f};
    pts[pts.size() - 1] = {0.5f * width, 0.0f};
    return pts;
}

void TurningShapeCreator::Update() {
    if (auto* collider = GetComponent<engine::PolygonCollider2D>()) collider->SetPoints(DomePoints());
}

}  // namespace spindle
