#pragma once
// The clipping library's Boolean operations as the lathe uses them: non-zero
// fill for both operands, and coordinates out of the library's range reported
// as a failed call instead of an exception, so a wild tool position skips a
// cut rather than ending the game.
#include "lathe/MathExtension.h"

namespace spindle::GridClip {

// The library's coordinate limit (either sign).
constexpr ClipperLib::cInt MAX_COORDINATE = 0x3FFFFFFFFFFFFFFFLL;

// True when every point lies within the library's range.
bool InRange(const GridPath& path);
// subject op clip into `solution` (cleared first). False, with `solution`
// empty, when a coordinate is out of range.
bool Execute(ClipperLib::ClipType op, const GridPath& subject, const GridPath& clip, GridPaths& solution);
// The tools' contact test: the intersection has a path with at least one
// point. `scratch` is reused so the per-frame test builds no new lists.
bool Intersects(const GridPath& a, const GridPath& b, GridPaths& scratch);

}  // namespace spindle::GridClip
