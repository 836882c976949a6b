#include "lathe/ProfileSmoothing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace spindle::ProfileSmoothing {

namespace {

// A cut vertex lies on the outline up to the library's rounding to the grid.
constexpr double ON_OUTLINE = 1.0;

// Marks in `keep` the vertices of `chain` that a Douglas-Peucker pass with
// `tolerance` keeps; the two ends are always kept.
void Simplify(const std::vector<GridPoint>& chain, double tolerance, std::vector<char>& keep) {
    keep.assign(chain.size(), 0);
    keep.front() = keep.back() = 1;
    std::vector<std::pair<size_t, size_t>> spans{{0, chain.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        double farthest = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            const double d = DistanceToSegment(chain[i], chain[a], chain[b]);
            if (d > farthest) farthest = d, at = i;
        }
        if (farthest <= tolerance) continue;
        keep[at] = 1;
        spans.emplace_back(a, at);
        spans.emplace_back(at, b);
    }
}

// `p` lies on the straight line from `a` to `b`, strictly between them.
bool Between(const GridPoint& a, const GridPoint& p, const GridPoint& b) {
    const double ax = static_cast<double>(a.X - p.X), ay = static_cast<double>(a.Y - p.Y);
    const double bx = static_cast<double>(b.X - p.X), by = static_cast<double>(b.Y - p.Y);
    return ax * by - ay * bx == 0 && ax * bx + ay * by < 0;
}

}  // namespace

double DistanceToSegment(const GridPoint& p, const GridPoint& a, const GridPoint& b) {
    const double abx = static_cast<double>(b.X - a.X), aby = static_cast<double>(b.Y - a.Y);
    const double apx = static_cast<double>(p.X - a.X), apy = static_cast<double>(p.Y - a.Y);
    const double len2 = abx * abx + aby * aby;
    const double t = len2 > 0 ? std::clamp((apx * abx + apy * aby) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(apx - t * abx, apy - t * aby);
}

double DistanceToOutline(const GridPoint& p, const GridPath& path) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < path.size(); ++i)
        best = std::min(best, DistanceToSegment(p, path[i], path[(i + 1) % path.size()]));
    return best;
}

void SmoothTouched(GridPath& ring, const GridPath& tool, double tolerance, ClipperLib::cInt axisY) {
    const size_t n = ring.size();
    if (n < 4 || tool.empty()) return;
    std::vector<char> fixed(n);
    size_t firstFixed = n;
    for (size_t i = 0; i < n; ++i) {
        const double d = DistanceToOutline(ring[i], tool);
        fixed[i] = ring[i].Y == axisY || d <= ON_OUTLINE || d > tolerance;
        if (fixed[i] && firstFixed == n) firstFixed = i;
    }
    // A ring touched all round has nothing to hold a stretch by; it stays.
    if (firstFixed == n) return;
    std::vector<char> keep(n, 1);
    std::vector<GridPoint> chain;
    std::vector<char> chainKeep;
    // Walk once round the ring from one fixed vertex to the next.
    size_t a = firstFixed;
    for (size_t walked = 0; walked < n;) {
        size_t b = (a + 1) % n, steps = 1;
        while (!fixed[b]) b = (b + 1) % n, ++steps;
        if (steps > 1) {
            chain.clear();
            for (size_t k = 0; k <= steps; ++k) chain.push_back(ring[(a + k) % n]);
            Simplify(chain, tolerance, chainKeep);
            for (size_t k = 1; k < steps; ++k) keep[(a + k) % n] = chainKeep[k];
        }
        walked += steps;
        a = b;
    }
    // Cut vertices left in a straight line along the strip carry nothing.
    for (size_t i = 0; i < n; ++i)
        if (keep[i] && fixed[i] && ring[i].Y != axisY && DistanceToOutline(ring[i], tool) <= ON_OUTLINE) {
            size_t prev = (i + n - 1) % n, next = (i + 1) % n;
            while (!keep[prev]) prev = (prev + n - 1) % n;
            while (!keep[next]) next = (next + 1) % n;
            if (Between(ring[prev], ring[i], ring[next])) keep[i] = 0;
        }
    // Held by one fixed vertex alone, a stretch could shrink to nothing.
    if (std::count(keep.begin(), keep.end(), 1) < 3) return;
    size_t out = 0;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) ring[out++] = ring[i];
    ring.resize(out);
}

}  // namespace spindle::ProfileSmoothing
