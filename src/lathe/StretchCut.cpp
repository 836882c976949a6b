#include "lathe/StretchCut.h"

#include <algorithm>

#include "lathe/GridClip.h"

namespace spindle {

namespace {

using ClipperLib::cInt;

// The library works in 64-bit products up to this magnitude, and in wider
// ones above it; a ring and tool within it are cut the same either way, but
// only this range is checked here.
constexpr cInt SMALL_COORDINATE = 0x3FFFFFFF;

bool Small(const GridPoint& p) {
    return p.X <= SMALL_COORDINATE && p.X >= -SMALL_COORDINATE && p.Y <= SMALL_COORDINATE && p.Y >= -SMALL_COORDINATE;
}

// The library's own test for a vertex it drops: on one line with both
// neighbours (a spike included), or on a neighbour.
bool Dropped(const GridPoint& before, const GridPoint& p, const GridPoint& after) {
    return p == before || p == after || (before.Y - p.Y) * (p.X - after.X) == (before.X - p.X) * (p.Y - after.Y);
}

}  // namespace

bool StretchCut::Find(const GridPath& ring, const GridPath& tool, cInt axisY) {
    const size_t n = ring.size();
    if (n < 3 || tool.empty()) return false;
    if (ring.front().Y != axisY || ring.back().Y != axisY) return false;
    cInt left = tool[0].X, right = left, top = tool[0].Y;
    for (const auto& p : tool) {
        if (!Small(p)) return false;
        left = std::min(left, p.X), right = std::max(right, p.X), top = std::max(top, p.Y);
    }
    if (top >= axisY) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!Small(ring[i]) || Dropped(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n])) return false;
    }

    // The stretch's ends: the last vertex of a run from the left end that
    // stays left of the box, the first of a run to the right end that stays
    // right of it; each must be its run's outermost vertex.
    size_t a = 0;
    cInt reach = ring[0].X;
    if (reach >= left) return false;
    while (a + 1 < n && std::max(reach, ring[a + 1].X) < left) reach = std::max(reach, ring[++a].X);
    if (ring[a].X != reach) return false;
    size_t b = n - 1;
    reach = ring[b].X;
    if (reach <= right) return false;
    while (b > a + 1 && std::min(reach, ring[b - 1].X) > right) reach = std::min(reach, ring[--b].X);
    if (ring[b].X != reach || b <= a) return false;
    const cInt xl = ring[a].X, xr = ring[b].X;
    for (size_t i = a + 1; i < b; ++i)
        if (ring[i].X <= xl || ring[i].X >= xr || ring[i].Y >= axisY) return false;

    // Closed by the verticals up to the axis and the axis between them, the
    // way the profile's own closing segment runs.
    closed.assign(ring.begin() + static_cast<long>(a), ring.begin() + static_cast<long>(b) + 1);
    if (ring[b].Y != axisY) closed.push_back({xr, axisY});
    if (ring[a].Y != axisY) closed.push_back({xl, axisY});
    closing = closed.size() - (b - a + 1);
    // The library snaps an intersection to the scanline band it finds it in,
    // and every vertex of the ring starts a band: the far vertices level with
    // the tool are handed to it too, as a comb beside everything else, so the
    // bands are the whole ring's.
    levels.clear();
    cInt bottom = tool[0].Y, far = std::max(ring[0].X, ring[n - 1].X);
    for (const auto& p : tool) bottom = std::min(bottom, p.Y), far = std::max(far, p.X);
    auto level = [&](const GridPoint& p) {
        far = std::max(far, p.X);
        if (p.Y >= bottom && p.Y <= top) levels.push_back(p.Y);
    };
    for (size_t i = 0; i < a; ++i) level(ring[i]);
    for (size_t i = b + 1; i < n; ++i) level(ring[i]);
    comb.clear();
    if (!levels.empty()) {
        levels.push_back(bottom), levels.push_back(top);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        far += 16;
        for (size_t i = 0; i < levels.size(); ++i) comb.push_back({far + static_cast<cInt>(i % 2), levels[i]});
        comb.push_back({far + 8, levels.back()});
        comb.push_back({far + 8, levels.front()});
    }
    if (!Cut(tool)) return false;
    if (result.size() != 1 || ClipperLib::Area(result[0]) <= 0) return false;

    // The cut ring must still run R[a], ..., R[b], then the closing points.
    const GridPath& cut = result[0];
    const size_t m = cut.size();
    if (m < closing + 2) return false;
    const size_t tail = closed.size() - closing;  // index of the first closing point in `closed`
    for (size_t j = 0; j < m; ++j) {
        if (cut[j] != ring[a]) continue;
        bool fits = cut[(j + m - closing - 1) % m] == ring[b];
        for (size_t c = 0; fits && c < closing; ++c) fits = cut[(j + m - closing + c) % m] == closed[tail + c];
        if (!fits) continue;
        // The stretch's ends keep their outer neighbours in the ring; where
        // the cut lines one up with them the library would drop it there.
        const GridPoint& afterFirst = cut[(j + 1) % m];
        const GridPoint& beforeLast = cut[(j + m - closing - 2) % m];
        if (Dropped(ring[(a + n - 1) % n], ring[a], afterFirst) || Dropped(beforeLast, ring[b], ring[(b + 1) % n]))
            return false;
        first = a, last = b, start = j;
        removed = ClipperLib::Area(closed) - ClipperLib::Area(cut);
        return true;
    }
    return false;
}

bool StretchCut::Cut(const GridPath& tool) {
    result.clear();
    ClipperLib::Clipper clipper;
    clipper.AddPath(closed, ClipperLib::ptSubject, true);
    clipper.AddPath(tool, ClipperLib::ptClip, true);
    if (comb.size() >= 4) clipper.AddPath(comb, ClipperLib::ptClip, true);
    try {
        return clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException&) {
        result.clear();
        return false;
    }
}

void StretchCut::Splice(GridPath& ring) const {
    const GridPath& cut = result[0];
    const size_t m = cut.size();
    const size_t fresh = m - closing - 2, old = last - first - 1;
    const auto at = ring.begin() + static_cast<long>(first) + 1;
    if (fresh > old) {
        ring.insert(at + static_cast<long>(old), fresh - old, GridPoint());
    } else {
        ring.erase(at + static_cast<long>(fresh), at + static_cast<long>(old));
    }
    for (size_t t = 0; t < fresh; ++t) ring[first + 1 + t] = cut[(start + 1 + t) % m];
}

}  // namespace spindle
