/*
 * Runs Clipper's Boolean operations with failure reported as a plain false. Execute does the range
 * check and the operation, and Intersects is a thin test on top of it.
 */
#include "lathe/GridClip.h"

namespace spindle::GridClip {

bool InRange(const GridPath& path) {
    for (const auto& p : path)
        if (p.X > MAX_COORDINATE || p.X < -MAX_COORDINATE || p.Y > MAX_COORDINATE || p.Y < -MAX_COORDINATE)
            return false;
    return true;
}

bool Execute(ClipperLib::ClipType op, const GridPath& subject, const GridPath& clip, GridPaths& solution) {
    // Clearing first means a failed call never leaves an old result behind. It also means neither
    // operand may be a path inside `solution`.
    solution.clear();
    // Checked up front: the library would throw from AddPath.
    if (!InRange(subject) || !InRange(clip)) return false;
    ClipperLib::Clipper clipper;
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    try {
        return clipper.Execute(op, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException&) {
        solution.clear();
        return false;
    }
}

bool Intersects(const GridPath& a, const GridPath& b, GridPaths& scratch) {
    // A failed operation counts as no contact.
    if (!Execute(ClipperLib::ctIntersection, a, b, scratch)) return false;
    return !scratch.empty() && !scratch.front().empty();
}

}  // namespace spindle::GridClip
