/*
 * Tests the reordering of UI draw entries, each a texture key with a rectangle, so that equal keys
 * lie together without changing what covers what. Order returns indices into the entry list in
 * drawing sequence, and Runs counts the stretches of one key along that sequence. Small hand-made
 * layouts pin down exact results, then random ones check the covering rule over every pair.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/ui/UiBatcher.h"

namespace uitest {

using engine::Rect;
using engine::UiBatchEntry;
using engine::UiBatcher;

TEST(UiBatcherTest, GroupsTexturesWhereNothingOverlaps) {
    // A row of cards, each with an icon of another texture on top: cards first, icons after.
    std::vector<UiBatchEntry> row;
    // Cards get the even indices and icons the odd ones. Cards are 90 wide at steps of 100, so
    // each icon overlaps only its own card.
    for (int i = 0; i < 4; ++i) {
        row.push_back({0, Rect{i * 100.0f, 0, 90, 90}});
        row.push_back({1, Rect{i * 100.0f + 20, 20, 50, 50}});
    }
    const auto order = UiBatcher::Order(row);
    EXPECT_EQ(UiBatcher::Runs(row, order), 2);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 6, 1, 3, 5, 7}));

    // A stack that alternates textures over one spot cannot be regrouped.
    std::vector<UiBatchEntry> stack = {{0, {0, 0, 10, 10}}, {1, {2, 2, 10, 10}}, {0, {4, 4, 10, 10}}};
    EXPECT_EQ(UiBatcher::Order(stack), (std::vector<int>{0, 1, 2}));
    // Touching edges do not overlap.
    std::vector<UiBatchEntry> touching = {{0, {0, 0, 10, 10}}, {1, {10, 0, 10, 10}}, {0, {20, 0, 10, 10}}};
    EXPECT_EQ(UiBatcher::Runs(touching, UiBatcher::Order(touching)), 2);
}

TEST(UiBatcherTest, NeverChangesWhatCoversWhat) {
    // A fixed seed gives the same layouts on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 300), size(5, 80);
    std::uniform_int_distribution<int> key(0, 3);
    for (int round = 0; round < 50; ++round) {
        std::vector<UiBatchEntry> e;
        e.reserve(60);
        for (int i = 0; i < 60; ++i) e.push_back({key(rng), Rect{pos(rng), pos(rng), size(rng), size(rng)}});
        const auto order = UiBatcher::Order(e);
        std::vector<int> at(e.size());
        // Inverts the order: at[k] is the place at which entry k is drawn. An order of {2, 0, 1}
        // gives at = {1, 2, 0}.
        for (size_t i = 0; i < order.size(); ++i) at[static_cast<size_t>(order[i])] = static_cast<int>(i);
        for (size_t a = 0; a < e.size(); ++a)
            for (size_t b = a + 1; b < e.size(); ++b) {
                const Rect &ra = e[a].bounds, &rb = e[b].bounds;
                // Strict comparisons, so rectangles that merely touch are free to swap.
                const bool overlap =
                    ra.xMin() < rb.xMax() && rb.xMin() < ra.xMax() && ra.yMin() < rb.yMax() && rb.yMin() < ra.yMax();
                if (overlap) { ASSERT_LT(at[a], at[b]) << "round " << round << ": " << a << " must stay under " << b; }
            }
        // The lambda builds the untouched order 0, 1, 2 and so on; reordering must never need more
        // runs than that.
        EXPECT_LE(UiBatcher::Runs(e, order), UiBatcher::Runs(e, [&] {
                      std::vector<int> h(e.size());
                      for (size_t i = 0; i < h.size(); ++i) h[i] = static_cast<int>(i);
                      return h;
                  }()));
    }
}

}  // namespace uitest
