#pragma once
// Axis-aligned box for the cheap contact pre-test before any clipping.
#include "engine/math/Math.h"

namespace spindle {

struct BoundingBox {
    engine::Vector2 pointA{0, 0};  // minimum corner
    engine::Vector2 pointB{0, 0};  // maximum corner

    BoundingBox() = default;
    // From two corners in any order.
    BoundingBox(const engine::Vector2& p1, const engine::Vector2& p2);
    // The box that contains nothing and overlaps nothing; Encapsulate grows it.
    static BoundingBox Empty();
    void Encapsulate(const engine::Vector2& p);
    // Edges and corners that only touch count as overlapping.
    bool Overlap(const BoundingBox& other) const;
};

}  // namespace spindle
