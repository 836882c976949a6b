#include "lathe/ProfileRing.h"

#include <algorithm>

namespace spindle::ProfileRing {

bool IsHole(const GridPath& ring) { return ClipperLib::Area(ring) < 0; }

const char* LayoutFault(const GridPath& ring, ClipperLib::cInt axisY) {
    const size_t n = ring.size();
    if (n < 3) return "fewer than three vertices";
    if (ClipperLib::Area(ring) <= 0) return "not counter-clockwise";
    const GridPoint& first = ring.front();
    const GridPoint& last = ring.back();
    if (first.Y != axisY || last.Y != axisY) return "an end off the axis";
    if (first.X >= last.X) return "the first vertex not left of the last";
    for (size_t i = 0; i < n; ++i) {
        const GridPoint& p = ring[i];
        if (p.Y > axisY) return "a vertex above the axis";
        if (p.Y == axisY && (p.X < first.X || p.X > last.X)) return "an axis vertex beyond the ends";
        if (i + 1 < n && p.Y == axisY && ring[i + 1].Y == axisY) return "a segment of the chain on the axis";
    }
    return nullptr;
}

bool LayOut(GridPath& ring, ClipperLib::cInt axisY) {
    // About its own top; a ring whose top is not the axis then fails the
    // check, and is still laid out as well as it can be for its fall.
    Normalize(ring);
    return LayoutFault(ring, axisY) == nullptr;
}

void Normalize(GridPath& ring) {
    const size_t n = ring.size();
    if (n < 3) return;
    if (ClipperLib::Area(ring) < 0) std::reverse(ring.begin(), ring.end());
    ClipperLib::cInt topY = ring[0].Y;
    for (const auto& p : ring) topY = std::max(topY, p.Y);
    // The top stretch runs from the leftmost to the rightmost vertex on top.
    size_t left = n;
    for (size_t i = 0; i < n; ++i)
        if (ring[i].Y == topY && (left == n || ring[i].X < ring[left].X)) left = i;
    // Rotating in place keeps the list's storage.
    std::rotate(ring.begin(), ring.begin() + static_cast<long>(left), ring.end());
    size_t right = 0;
    for (size_t i = 1; i < n; ++i)
        if (ring[i].Y == topY && ring[i].X > ring[right].X) right = i;
    if (right == 0) {
        ring.push_back(ring.front());  // a single top vertex: start and end on it
    } else {
        // Counter-clockwise, the way from the left end forward to the right end
        // is the piece's outline; what follows runs along the top and is
        // replaced by the closing segment.
        ring.resize(right + 1);
    }
}

bool StraddlesCentre(const GridPath& ring, const GridPoint& centre) {
    const size_t n = ring.size();
    if (n < 2) return false;
    const float a = static_cast<float>(ring[1].X - centre.X);
    const float b = static_cast<float>(ring[n - 2].X - centre.X);
    return a * b < 0;
}

}  // namespace spindle::ProfileRing
