#pragma once
// The smoothing a sanding pass gives the wood it touched. Only vertices
// closer to the sponge's outline than the tolerance are smoothed; the rest of
// the ring stays exactly as it was: the vertices on the axis, the fresh cut
// along the outline (the level strip and its two ends) and every vertex
// farther from the sponge. Between two vertices that stay, the touched ones
// are simplified so that none of those removed lies farther than the
// tolerance from the segment that replaces it. Nothing moves: the ring only
// loses vertices, so the result keeps within the tolerance of the outline
// before the pass.
#include "lathe/MathExtension.h"

namespace spindle::ProfileSmoothing {

// Smooths `ring` (either direction, any start vertex) where `tool`, a convex
// outline, touched it; the axis lies at `axisY`.
void SmoothTouched(GridPath& ring, const GridPath& tool, double tolerance, ClipperLib::cInt axisY);

// Distance from `p` to the segment from `a` to `b`, in grid units.
double DistanceToSegment(const GridPoint& p, const GridPoint& a, const GridPoint& b);
// Distance from `p` to the closed outline `path` (its edges, not its inside).
double DistanceToOutline(const GridPoint& p, const GridPath& path);

}  // namespace spindle::ProfileSmoothing
