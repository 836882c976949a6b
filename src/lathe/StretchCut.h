#pragma once
// A tool cut worked out on the part of the profile the tool can reach. A
// chisel touches a few vertices of a ring that may hold thousands, and the
// clipping library's cost grows with the whole ring; so the stretch of the
// ring under the tool is closed by two verticals and the axis into a small
// ring, that ring is cut, and its new stretch replaces the old one.
//
// The stretch runs from a vertex R[first], all of R[0..first] left of the
// tool's box and none right of R[first], to a vertex R[last], all of
// R[last..] right of the box and none left of R[last], with every vertex in
// between strictly inside the two verticals and below the axis. Inside the
// verticals the small ring is the profile, so the library gives the same
// vertices there (its rounding of a crossing depends on the scanlines the
// other vertices start, so their levels go in with the cut); outside, the
// profile is untouched. Find declines, and the whole ring is cut instead,
// whenever the result could differ: no such stretch, a box reaching the
// axis, collinear or repeated vertices (the library drops those everywhere
// on a whole-ring cut, and so where the cut lines up with the stretch's
// ends), coordinates beyond the library's small range, or a cut that leaves
// anything but one ring holding both verticals (a piece parted off, a hole).
// What stays different: given the whole ring, the library now and then
// redoes its own rounding far from the tool (a sliver split off, a spike
// dropped); the stretch leaves those as they were.
#include <cstddef>
#include <vector>

#include "lathe/MathExtension.h"

namespace spindle {

class StretchCut {
public:
    // Cuts `tool` out of the stretch of `ring` (laid out about the axis at
    // `axisY`) under it. False when the stretch cannot stand for the ring.
    bool Find(const GridPath& ring, const GridPath& tool, ClipperLib::cInt axisY);
    // The area the cut removed (as the library measures areas); after Find.
    double Removed() const { return removed; }
    // Replaces the stretch of `ring`, the one given to Find, by its cut.
    void Splice(GridPath& ring) const;

private:
    bool Cut(const GridPath& tool);

    size_t first = 0, last = 0;  // ring vertices kept at both ends of the stretch
    size_t start = 0;            // where ring[first] is in result[0]
    size_t closing = 0;          // points of the verticals and axis in `closed`
    double removed = 0;
    GridPath closed;   // the stretch closed into a ring; reused
    GridPaths result;  // reused
    std::vector<ClipperLib::cInt> levels;
    GridPath comb;
};

}  // namespace spindle
