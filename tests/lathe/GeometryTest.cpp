/*
 * Pins down the lathe's geometry helpers: conversion between world floats and integer grid points,
 * vector helpers, box overlap, the sine and cosine tables, and the layout of profile rings. The
 * grid has 4000 steps per world unit, so a ring coordinate of -2000 means -0.5. Expected values
 * are mostly exact, because ring comparisons work on integers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "lathe/BoundingBox.h"
#include "lathe/MathExtension.h"
#include "lathe/ProfileRing.h"
#include "lathe/SinCosTable.h"

namespace spindle {
namespace {

TEST(GridConversion, WorldToGridTruncatesAndSaturates) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        float world;
        int64_t grid;
    };
    // Fractions are cut toward zero, so 1399.9999 becomes 1399 and its negative -1399, not -1400.
    // Large finite values stop at the int64 limits, but positive infinity gives the minimum and
    // NaN gives 0.
    const Case cases[] = {
        {0.25f, 1000},
        {-0.5f, -2000},
        {0.34999997f, 1399},  // the product lands just below 1400
        {-0.34999997f, -1399},
        {1e30f, kMax},
        {-1e30f, kMin},
        {std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MathExtension::FloatToGrid(c.world), c.grid) << c.world;

    const GridPoint p = MathExtension::ToVector2i(Vector2(0.25f, -0.5f));
    EXPECT_EQ(p, GridPoint(1000, -2000));
    EXPECT_EQ(MathExtension::ToVector2i(Vector3(0.25f, -0.5f, 9.0f)), GridPoint(1000, -2000));
    EXPECT_EQ(MathExtension::ToVector2(GridPoint(1000, -2000)), Vector2(0.25f, -0.5f));
    EXPECT_EQ(MathExtension::ToVector3(GridPoint(1000, -2000)), Vector3(0.25f, -0.5f, 0.0f));
}

TEST(VectorHelpers, CrossAndLimit) {
    // Cross turns the vector a quarter turn counter-clockwise and keeps its length.
    EXPECT_EQ(MathExtension::Cross(Vector2(3, 4)), Vector2(-4, 3));
    // A vector this short gives zero instead of being scaled up to unit length.
    EXPECT_EQ(MathExtension::CrossWithNormalization(Vector2(1e-6f, 0)), Vector2(0, 0));
    const Vector2 n = MathExtension::CrossWithNormalization(Vector2(3, 4));
    EXPECT_FLOAT_EQ(n.x, -0.8f);
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_EQ(MathExtension::LimitLength(Vector2(3, 4), 10), Vector2(3, 4));
    // Length 5 is cut to 2.5, so both components halve and the direction stays; the
    // shorter-than-limit case above is returned unchanged.
    const Vector2 l = MathExtension::LimitLength(Vector2(3, 4), 2.5f);
    EXPECT_FLOAT_EQ(l.x, 1.5f);
    EXPECT_FLOAT_EQ(l.y, 2.0f);
}

TEST(BoundingBoxTest, TouchingCountsAsOverlap) {
    const BoundingBox a({1, 1}, {0, 0});  // corners in any order
    EXPECT_EQ(a.pointA, Vector2(0, 0));
    EXPECT_EQ(a.pointB, Vector2(1, 1));
    EXPECT_TRUE(a.Overlap(BoundingBox({1, 1}, {2, 2})));        // shares a corner
    EXPECT_TRUE(a.Overlap(BoundingBox({1, 0.5f}, {2, 0.7f})));  // shares an edge
    EXPECT_FALSE(a.Overlap(BoundingBox({1.01f, 0}, {2, 1})));   // min x beyond our max x
    EXPECT_FALSE(a.Overlap(BoundingBox({0, -2}, {1, -0.01f})));
    // An empty box overlaps nothing, whichever side of the call it is on.
    EXPECT_FALSE(a.Overlap(BoundingBox::Empty()));
    EXPECT_FALSE(BoundingBox::Empty().Overlap(a));
}

TEST(SinCosTableTest, FirstCalculationWins) {
    SinCosTable::Calculate(50);
    // This call must leave the tables alone; otherwise they would hold 81 entries.
    SinCosTable::Calculate(80);
    // 50 segments need 51 entries, because the last repeats the first angle to close the circle.
    // Entry 25 is therefore the half turn, with cosine -1.
    ASSERT_EQ(SinCosTable::sinValues.size(), 51u);
    ASSERT_EQ(SinCosTable::cosValues.size(), 51u);
    EXPECT_FLOAT_EQ(SinCosTable::GetSinValue(0), 0.0f);
    EXPECT_FLOAT_EQ(SinCosTable::GetCosValue(0), 1.0f);
    EXPECT_NEAR(SinCosTable::GetCosValue(25), -1.0f, 1e-6f);
    EXPECT_NEAR(SinCosTable::GetSinValue(50), 0.0f, 1e-6f);
    EXPECT_NEAR(SinCosTable::GetCosValue(50), 1.0f, 1e-6f);
}

// The layout a kept ring is brought into, whatever vertex the clipping
// library starts from and whatever collinear vertices it leaves on the axis.
TEST(ProfileRingTest, NormalizeFromEveryStartVertex) {
    // The normal form starts at the left end on the axis, goes down and around, and stops at the
    // right end. The closing segment from last to first vertex then lies along the axis.
    const GridPath blank{{-2000, 0}, {-2000, -4000}, {2000, -4000}, {2000, 0}};
    const GridPath withAxisVertices{{-2000, 0}, {-2000, -4000}, {2000, -4000}, {2000, 0}, {500, 0}, {-700, 0}};
    for (const GridPath* source : {&blank, &withAxisVertices}) {
        for (size_t start = 0; start < source->size(); ++start) {
            GridPath ring;
            // Rotates the source so that the ring begins at vertex start; the modulo wraps past
            // the end.
            for (size_t k = 0; k < source->size(); ++k) ring.push_back((*source)[(start + k) % source->size()]);
            // The opposite winding must reach the same form, so direction is normalized as well as
            // the start vertex.
            GridPath reversed(ring.rbegin(), ring.rend());
            ProfileRing::Normalize(ring);
            ProfileRing::Normalize(reversed);
            EXPECT_EQ(ring, blank) << "start " << start;
            EXPECT_EQ(reversed, blank) << "reversed, start " << start;
        }
    }
}

TEST(ProfileRingTest, AxisStretchSpansTheTopAndSingleApex) {
    // Two stretches on top: the closing segment spans both.
    GridPath twoStretches{{-2000, -4000}, {2000, -4000}, {2000, 0}, {500, 0}, {0, -1000}, {-1000, 0}, {-2000, 0}};
    // The vertices between the outermost axis points, including the dip to (0, -1000), are
    // dropped.
    ProfileRing::Normalize(twoStretches);
    EXPECT_EQ(twoStretches, (GridPath{{-2000, 0}, {-2000, -4000}, {2000, -4000}, {2000, 0}}));
    // A piece whose top is one vertex starts and ends there.
    GridPath apex{{0, -1000}, {-1000, -3000}, {1000, -3000}};
    // With one highest vertex there is no top segment, so that vertex is repeated and the
    // three-point ring becomes four points.
    ProfileRing::Normalize(apex);
    EXPECT_EQ(apex, (GridPath{{0, -1000}, {-1000, -3000}, {1000, -3000}, {0, -1000}}));
}

// The ring's ends must lie on opposite sides of the centre's x: -2000 and 2000 pass, 0 and 2000
// fail because touching is not enough, and 500 and 2000 are on one side. A single point fails too.
TEST(ProfileRingTest, CentreTestNeedsStrictlyOppositeSides) {
    const GridPoint c(0, 0);
    EXPECT_TRUE(ProfileRing::StraddlesCentre({{-2000, 0}, {-2000, -4000}, {2000, -4000}, {2000, 0}}, c));
    EXPECT_FALSE(ProfileRing::StraddlesCentre({{0, 0}, {0, -4000}, {2000, -4000}, {2000, 0}}, c));
    EXPECT_FALSE(ProfileRing::StraddlesCentre({{500, 0}, {500, -4000}, {2000, -4000}, {2000, 0}}, c));
    EXPECT_FALSE(ProfileRing::StraddlesCentre({{1, 2}}, c));
}

}  // namespace
}  // namespace spindle
