#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

std::vector<int> UiBatcher::Order(const std::vector<UiBatchEntry>& entries) {
    const int n = static_cast<int>(entries.size());
    std::vector<int> depth(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const UiBatchEntry& e = entries[static_cast<size_t>(i)];
        int d = 0;
        for (int j = 0; j < i; ++j) {
            const UiBatchEntry& below = entries[static_cast<size_t>(j)];
            if (!Overlap(e.bounds, below.bounds)) continue;
            d = std::max(d, depth[static_cast<size_t>(j)] + (below.key == e.key ? 0 : 1));
        }
        depth[static_cast<size_t>(i)] = d;
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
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
