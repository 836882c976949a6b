#include <gtest/gtest.h>

#include "LatheFixture.h"
#include "lathe/AccuracyEvaluator.h"
#include "lathe/ProfileRing.h"

namespace spindle::test {
namespace {

using AccuracyTest = LatheTest;

// Profiles below the axis against a 1 x 0.5 pattern on [-0.5, 0.5].
TEST_F(AccuracyTest, SharedAreaLessSizeDifference) {
    PatternShape pattern;
    pattern.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    PatternShape::Current = &pattern;
    struct Case {
        const char* name;
        GridPath profile;
        float expected;
    };
    const Case cases[] = {
        {"equal", Rect(-0.5f, -0.5f, 0.5f, 0), 1.0f},
        {"20 % more area", Rect(-0.5f, -0.6f, 0.5f, 0), 0.85f},
        {"half, inside", Rect(-0.5f, -0.25f, 0.5f, 0), 0.0f},
        {"equal area, 70 % overlap", Rect(-0.2f, -0.5f, 0.8f, 0), 0.75f},
        {"no overlap", Rect(0.6f, -0.5f, 1.6f, 0), 0.0f},
    };
    TurningController* c = MakeWorkpiece();
    for (const Case& k : cases) {
        GridPath ring = k.profile;
        ASSERT_TRUE(ProfileRing::LayOut(ring, 0)) << k.name;  // as the lathe holds it
        c->SetPolygon(ring);
        EXPECT_NEAR(AccuracyEvaluator::CalculateAccuracy(c), k.expected, 1e-5f) << k.name;
    }
}

TEST_F(AccuracyTest, NothingToJudgeScoresZero) {
    TurningController* c = MakeWorkpiece();
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(c), 0.0f);  // no pattern
    PatternShape pattern;
    pattern.points = {{-0.5f, 1.0f}, {0.5f, 1.0f}};
    PatternShape::Current = &pattern;
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(c), 1.0f);
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(), 0.0f);  // no workpiece in play
    // The rectangle is larger than the 1 x 1 blank on the sides and below, so nothing remains.
    c->Clip(Rect(-1, -2, 1, 1));
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(c), 0.0f);  // cut away
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(nullptr), 0.0f);
    EXPECT_EQ(AccuracyEvaluator::DoubleAbs(-2.5), 2.5);
}

}  // namespace
}  // namespace spindle::test
