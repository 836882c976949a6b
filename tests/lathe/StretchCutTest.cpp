#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "LatheFixture.h"
#include "lathe/ChiselTable.h"
#include "lathe/GridClip.h"
#include "lathe/ProfileRing.h"
#include "lathe/StretchCut.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle::test {
namespace {

// A finely carved profile of `count` vertices, radius about `radius`.
GridPath Carved(int count, float radius, unsigned seed) {
    const ClipperLib::cInt half = 6400;  // 1.6 world units
    GridPath ring{{-half, 0}};
    for (int k = 0; k < count - 2; ++k) {
        const double x = -static_cast<double>(half) + 2.0 * static_cast<double>(half) * k / (count - 3);
        const double jitter = static_cast<double>((static_cast<unsigned>(k) * 2654435761u + seed) >> 9 & 7) - 3.0;
        const double r = radius * 4000.0 - 140.0 - 120.0 * std::sin(x / 310.0 + seed) + jitter;
        ring.push_back({static_cast<ClipperLib::cInt>(x), -static_cast<ClipperLib::cInt>(r)});
    }
    ring.push_back({half, 0});
    return ring;
}

// The whole-ring cut as the controller makes it: the rings that are not
// holes, each laid out.
GridPaths WholeRingCut(const GridPath& ring, const GridPath& tool) {
    GridPaths cut, kept;
    EXPECT_TRUE(GridClip::Execute(ClipperLib::ctDifference, ring, tool, cut));
    for (auto& r : cut) {
        if (ProfileRing::IsHole(r)) continue;
        ProfileRing::LayOut(r, 0);
        kept.push_back(r);
    }
    return kept;
}

class StretchCutTest : public LatheTest {
protected:
    std::mt19937 rng{17};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // A table chisel pushed a little, the way one frame of contact moves it.
    GridPath Push(float reachY) {
        const ChiselTable& table = ChiselTable::Default();
        const auto* info = table.GetChiselInfoAtIndex(static_cast<int>(rng() % table.Count()));
        const Vector2 begin(Uniform(-1.7f, 1.7f), Uniform(reachY - 0.15f, reachY + 0.05f));
        const Vector2 end = begin + Vector2(Uniform(-0.06f, 0.06f), Uniform(-0.02f, 0.06f));
        GridPath sweep;
        BoundingBox bound = BoundingBox::Empty();
        TurningChisel::BuildSweep(info->data.points, begin, end, sweep, bound);
        return sweep;
    }
};

// Chisel pushes over carved profiles, each cut both ways. Where the stretch
// stands for the ring, the spliced ring is the whole-ring cut's ring. Given
// the whole ring, the library also redoes its own rounding far from the tool
// now and then (a sliver split off, a spike dropped); in those rare cuts the
// two rings still cover the same wood but for a few square grid units, far
// below anything the mesh or the judging can show.
TEST_F(StretchCutTest, SplicedCutsAreTheWholeRingCuts) {
    StretchCut stretch;
    int spliced = 0, same = 0, cuts = 0, splicedCuts = 0;
    for (int sequence = 0; sequence < 60; ++sequence) {
        GridPath ring = sequence % 4 == 0 ? Rect(-1.6f, -0.8f, 1.6f, 0)
                                          : Carved(40 + 40 * sequence, 0.8f, static_cast<unsigned>(sequence));
        ProfileRing::LayOut(ring, 0);
        for (int step = 0; step < 60; ++step) {
            const GridPath tool = Push(-0.75f + 0.004f * static_cast<float>(step));
            GridPaths whole = WholeRingCut(ring, tool);
            std::sort(whole.begin(), whole.end(),
                      [](const GridPath& x, const GridPath& y) { return ClipperLib::Area(x) > ClipperLib::Area(y); });
            const bool taken = stretch.Find(ring, tool, 0);
            if (taken) {
                ++spliced;
                const std::string where = "sequence " + std::to_string(sequence) + " step " + std::to_string(step);
                ASSERT_FALSE(whole.empty()) << where;
                for (size_t k = 1; k < whole.size(); ++k) EXPECT_LT(ClipperLib::Area(whole[k]), 16.0) << where;
                GridPath mine = ring;
                stretch.Splice(mine);
                EXPECT_EQ(stretch.Removed(), ClipperLib::Area(ring) - ClipperLib::Area(mine)) << where;
                if (mine == whole.front()) {
                    ++same;
                } else {
                    GridPaths apart;
                    ASSERT_TRUE(GridClip::Execute(ClipperLib::ctXor, mine, whole.front(), apart));
                    double area = 0;
                    for (const auto& r : apart) area += std::abs(ClipperLib::Area(r));
                    EXPECT_LT(area, 400.0) << where;
                }
            }
            if (whole.empty() || !ProfileRing::StraddlesCentre(whole.front(), {0, 0})) break;
            cuts += whole.front() != ring;
            splicedCuts += whole.front() != ring && taken;
            ring = whole.front();
        }
    }
    // Most cuts take the short way, and nearly all of those give the very ring.
    EXPECT_GT(cuts, 1000);
    EXPECT_GT(splicedCuts, cuts * 3 / 5);
    EXPECT_GT(same, spliced - spliced / 100);
}

// The cases the stretch declines, where the whole ring is cut instead.
TEST_F(StretchCutTest, DeclinesWhereTheStretchCouldDiffer) {
    const GridPath blank = Rect(-1.6f, -0.8f, 1.6f, 0);
    struct Case {
        const char* name;
        GridPath ring, tool;
    };
    GridPath collinear = blank;
    collinear.insert(collinear.begin() + 1, MathExtension::ToVector2i(Vector2(1.0f, -0.8f)));
    const Case cases[] = {
        {"tool reaching the axis", blank, Rect(-0.1f, -1, 0.1f, 0)},
        {"tool past the left end", blank, Rect(-1.7f, -1, -1.5f, -0.7f)},
        {"a collinear vertex elsewhere", collinear, Rect(-0.1f, -1, 0.1f, -0.7f)},
        {"a hole inside the wood", blank, Rect(-0.1f, -0.5f, 0.1f, -0.3f)},
        {"cutting a hanging lobe off",
         Ring({{-1.6f, 0},
               {-1.6f, -0.4f},
               {-0.1f, -0.4f},
               {-0.1f, -0.8f},
               {0.1f, -0.8f},
               {0.1f, -0.4f},
               {1.6f, -0.4f},
               {1.6f, 0}}),
         Rect(-0.2f, -0.6f, 0.2f, -0.5f)},
    };
    StretchCut stretch;
    for (const Case& c : cases) {
        GridPath ring = c.ring;
        ProfileRing::LayOut(ring, 0);
        EXPECT_FALSE(stretch.Find(ring, c.tool, 0)) << c.name;
    }
    // And one it takes: a groove in the middle of the blank.
    GridPath laidOut = blank;
    ProfileRing::LayOut(laidOut, 0);
    EXPECT_TRUE(stretch.Find(laidOut, Rect(-0.1f, -1, 0.1f, -0.7f), 0));
    EXPECT_DOUBLE_EQ(stretch.Removed(), 800.0 * 400.0);
}

// The controller takes the short way for a groove and the long one where a
// piece falls off; both leave the same profile as a whole-ring cut.
TEST_F(StretchCutTest, ControllerCutsAgreeWithTheWholeRing) {
    TurningController* c = MakeWorkpiece(3.2f, 0.8f);
    c->SetPolygon(Carved(500, 0.8f, 3));
    c->gameObject()->AddComponent<TurningMeshBuilder>();
    const GridPath tools[] = {Rect(-0.1f, -1, 0.1f, -0.7f), Rect(0.5f, -1, 0.52f, -0.5f),
                              Rect(1.0f, -1, 1.02f, 0.001f)};
    for (const GridPath& tool : tools) {
        GridPath expected;
        for (const GridPath& r : WholeRingCut(*c->Polygon(), tool))
            if (ProfileRing::StraddlesCentre(r, {0, 0})) expected = r;
        ASSERT_TRUE(c->ClipWhereOverlapping(tool));
        ASSERT_NE(c->Polygon(), nullptr);
        EXPECT_EQ(*c->Polygon(), expected);
        EXPECT_EQ(ProfileRing::LayoutFault(*c->Polygon(), 0), nullptr);
        EXPECT_EQ(c->Edge().size(), c->Polygon()->size());
    }
    EXPECT_EQ(DetachedPieces().size(), 1u);  // the last cut parts off the right end
    // A tool in the air cuts nothing and changes nothing.
    const GridPath before = *c->Polygon();
    const int heard = notifications;
    EXPECT_FALSE(c->ClipWhereOverlapping(Rect(-0.1f, -2, 0.1f, -1.5f)));
    EXPECT_EQ(*c->Polygon(), before);
    EXPECT_EQ(notifications, heard);
}

}  // namespace
}  // namespace spindle::test
