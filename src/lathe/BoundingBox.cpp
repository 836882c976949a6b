/*
 * Keeps a box as its minimum and maximum corners, which the overlap test relies on.
 */
#include "lathe/BoundingBox.h"

#include <algorithm>

namespace spindle {

// Sorts each axis separately: (5, 1) and (2, 4) become (2, 1) and (5, 4).
BoundingBox::BoundingBox(const engine::Vector2& p1, const engine::Vector2& p2)
    : pointA(std::min(p1.x, p2.x), std::min(p1.y, p2.y)), pointB(std::max(p1.x, p2.x), std::max(p1.y, p2.y)) {}

BoundingBox BoundingBox::Empty() {
    BoundingBox b;
    // The corners start inverted at the float limits, so the first encapsulated point becomes both
    // corners.
    b.pointA = {3.4028235e38f, 3.4028235e38f};
    b.pointB = {-3.4028235e38f, -3.4028235e38f};
    return b;
}

void BoundingBox::Encapsulate(const engine::Vector2& p) {
    pointA = {std::min(pointA.x, p.x), std::min(pointA.y, p.y)};
    pointB = {std::max(pointB.x, p.x), std::max(pointB.y, p.y)};
}

bool BoundingBox::Overlap(const BoundingBox& other) const {
    if (other.pointA.x > pointB.x || other.pointB.x < pointA.x) return false;
    if (other.pointB.y < pointA.y || other.pointA.y > pointB.y) return false;
    return true;
}

}  // namespace spindle
