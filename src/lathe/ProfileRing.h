#pragma once
// The layout every profile ring is kept in: counter-clockwise (x right, y up),
// first vertex at the left end of the stretch along the axis, last vertex at
// its right end, so the closing segment lies on the axis. The clipping library
// returns rings from a start vertex of its own choosing; the edge, the mesh,
// the centre test and the detachment direction all read the ring in order, so
// every ring a cut produces passes through Normalize first.
#include "lathe/MathExtension.h"

namespace spindle::ProfileRing {

// A ring the library returned as a hole (clockwise) rather than an outline.
bool IsHole(const GridPath& ring);
// Reorders `ring` in place into the layout above. The axis stretch runs from
// the leftmost to the rightmost vertex at the ring's greatest Y; vertices of
// the top chain between them (collinear axis vertices) are dropped. A ring
// whose top is a single vertex starts and ends there.
void Normalize(GridPath& ring);
// The ring's second and second-to-last vertices lie strictly on opposite
// sides of `centre` along the axis (compared as single-precision floats).
bool StraddlesCentre(const GridPath& ring, const GridPoint& centre);

}  // namespace spindle::ProfileRing
