#pragma once
// The layout every ring the workpiece holds is kept in. The edge, the lathe
// mesh (its end caps and texture atlas), the centre test and the direction a
// falling piece takes all read the ring in order and rely on it:
//   1. at least three vertices, counter-clockwise (x right, y up);
//   2. no vertex above the axis;
//   3. the first vertex is the leftmost vertex on the axis and the last the
//      rightmost one, and the first lies left of the last;
//   4. no segment from the first vertex to the last lies on the axis, so the
//      closing segment is the ring's only stretch along the axis.
// The clipping library returns rings from a start vertex of its own choosing,
// so every ring a change produces passes through LayOut before it is kept;
// TurningController checks the layout after every change in debug builds.
#include "lathe/MathExtension.h"

namespace spindle::ProfileRing {

// A ring the library returned as a hole (clockwise) rather than an outline.
bool IsHole(const GridPath& ring);
// The first rule of the layout that `ring` breaks, or nullptr when it is laid
// out about the axis at `axisY`.
const char* LayoutFault(const GridPath& ring, ClipperLib::cInt axisY);
// Brings `ring` into the layout about the axis at `axisY` (by Normalize).
// False when it cannot be: it does not touch the axis at two places (a piece
// the lathe's centres no longer hold) or reaches above it; the ring is then
// laid out about its own top, for its fall.
bool LayOut(GridPath& ring, ClipperLib::cInt axisY);
// Reorders `ring` in place the same way about its own top, for pieces that
// fall and need not touch the axis. The stretch along the top runs from the
// leftmost to the rightmost vertex at the ring's greatest Y; vertices after
// it (collinear top vertices, a notch from the top) give way to the closing
// segment. A ring whose top is a single vertex starts and ends there.
void Normalize(GridPath& ring);
// The ring's second and second-to-last vertices lie strictly on opposite
// sides of `centre` along the axis (compared as single-precision floats).
bool StraddlesCentre(const GridPath& ring, const GridPoint& centre);

}  // namespace spindle::ProfileRing
