/*
 * Works out a draw order by giving entries a depth, then sorting by depth and key. Entries are
 * taken in hierarchy order, and a uniform grid limits the overlap tests to earlier entries that
 * share a cell. Runs counts the stretches of equal keys along an order, which shows how well it
 * batches.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

std::vector<int> UiBatcher::Order(const std::vector<UiBatchEntry>& entries) {
    const int n = static_cast<int>(entries.size());
    std::vector<int> depth(static_cast<size_t>(n), 0);
    if (n == 0) return {};
    // A coarse grid over everything drawn, so each graphic is tested only against earlier ones near it.
    constexpr int kGrid = 16;
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const UiBatchEntry& e : entries) {
        lo = glm::min(lo, Vector2(e.bounds.xMin(), e.bounds.yMin()));
        hi = glm::max(hi, Vector2(e.bounds.xMax(), e.bounds.yMax()));
    }
    // The minimum avoids dividing by zero when the bounds have no width or height. A span of 160
    // gives cells of 10, so an x 25 past the left lands in column 2.
    const Vector2 cell = glm::max((hi - lo) / static_cast<float>(kGrid), Vector2(1e-3f));
    auto cellsOf = [&](const Rect& r, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>((r.xMin() - lo.x) / cell.x), 0, kGrid - 1);
        y0 = std::clamp(static_cast<int>((r.yMin() - lo.y) / cell.y), 0, kGrid - 1);
        x1 = std::clamp(static_cast<int>((r.xMax() - lo.x) / cell.x), 0, kGrid - 1);
        y1 = std::clamp(static_cast<int>((r.yMax() - lo.y) / cell.y), 0, kGrid - 1);
    };
    std::vector<std::vector<int>> grid(kGrid * kGrid);
    std::vector<int> seen(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const UiBatchEntry& e = entries[static_cast<size_t>(i)];
        int x0, y0, x1, y1, d = 0;
        cellsOf(e.bounds, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                auto& list = grid[static_cast<size_t>(y) * kGrid + static_cast<size_t>(x)];
                for (int j : list) {
                    // A pair can share several cells; the stamp makes it tested once.
                    if (seen[static_cast<size_t>(j)] == i) continue;
                    seen[static_cast<size_t>(j)] = i;
                    const UiBatchEntry& below = entries[static_cast<size_t>(j)];
                    if (!Overlap(e.bounds, below.bounds)) continue;
                    // A panel with key 1, text with key 2 over it and another key 1 panel over the
                    // text get depths 0, 1 and 2.
                    d = std::max(d, depth[static_cast<size_t>(j)] + (below.key == e.key ? 0 : 1));
                }
                // Added after the cell is scanned, so an entry never meets itself.
                list.push_back(i);
            }
        depth[static_cast<size_t>(i)] = d;
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps entries of equal depth and key in hierarchy order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        if (depth[ua] != depth[ub]) return depth[ua] < depth[ub];
        return entries[ua].key < entries[ub].key;
    });
    return order;
}

int UiBatcher::Runs(const std::vector<UiBatchEntry>& entries, const std::vector<int>& order) {
    int runs = 0, last = 0;
    bool first = true;
    for (int i : order) {
        const int k = entries[static_cast<size_t>(i)].key;
        if (first || k != last) ++runs;
        first = false;
        last = k;
    }
    return runs;
}

}  // namespace engine
