#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "LatheFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/GridClip.h"
#include "lathe/ProfileRing.h"
#include "lathe/ProfileSmoothing.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle::test {
namespace {

using TurningControllerTest = LatheTest;

// A blank of length 1 and radius 1. The ring starts on the axis at the left end, goes down, along
// the surface and back up to the axis, and kept rings are expected in this same order.
const GridPath kBlank{{-2000, 0}, {-2000, -4000}, {2000, -4000}, {2000, 0}};

TEST_F(TurningControllerTest, FreshBlankRingEdgeAndBoxes) {
    TurningController* c = MakeWorkpiece();
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(*c->Polygon(), kBlank);
    // The edge is the ring in world units with y flipped, so -4000 becomes a radius of 1.
    EXPECT_EQ(c->Edge(), (std::vector<Vector2>{{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}));
    // Four vertices but three boxes: the side along the axis closes the ring and gets none. Boxes
    // of straight sides have no thickness, so the overlap test has to count touching as overlap,
    // as the last two checks show.
    ASSERT_EQ(c->Bounds().size(), 3u);
    EXPECT_EQ(c->Bounds()[0].pointA, Vector2(-0.5f, -1));
    EXPECT_EQ(c->Bounds()[0].pointB, Vector2(-0.5f, 0));
    EXPECT_EQ(c->Bounds()[1].pointA, Vector2(-0.5f, -1));
    EXPECT_EQ(c->Bounds()[1].pointB, Vector2(0.5f, -1));
    EXPECT_EQ(c->Points(), (std::vector<Vector2>{{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}));
    EXPECT_TRUE(c->OverlapChisel(BoundingBox({0, -1.5f}, {0.1f, -1.0f})));  // touches the surface
    EXPECT_FALSE(c->OverlapChisel(BoundingBox({0, -1.5f}, {0.1f, -1.01f})));
}

TEST_F(TurningControllerTest, CutRemovingEverythingLeavesNoProfileAndNotifiesOnce) {
    TurningController* c = MakeWorkpiece();
    // True means the operation ran, not that wood is left. The later calls on the empty workpiece
    // also return true, but change nothing and send no notification.
    ASSERT_TRUE(c->Clip(Rect(-1, -2, 1, 1)));
    EXPECT_EQ(c->Polygon(), nullptr);
    EXPECT_TRUE(c->Edge().empty());
    EXPECT_TRUE(c->Bounds().empty());
    EXPECT_TRUE(c->Points().empty());
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(DetachedPieces().empty());
    // Cutting and sanding nothing does nothing.
    EXPECT_TRUE(c->Clip(Rect(-1, -2, 1, 1)));
    EXPECT_TRUE(c->Grind(Rect(-1, -2, 1, 1)));
    EXPECT_EQ(notifications, 1);
}

TEST_F(TurningControllerTest, PartingOffTheRightQuarterDropsItTowardsPlusX) {
    TurningController* c = MakeWorkpiece();
    // The tool spans x from 800 to 1000 and reaches past the axis, so it parts the blank
    // completely. The left ring, -2000 to 800, spans the centre and stays; the right one, 1000 to
    // 2000, does not and comes loose.
    ASSERT_TRUE(c->Clip(Rect(0.2f, -2, 0.25f, 0.5f)));
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(*c->Polygon(), (GridPath{{-2000, 0}, {-2000, -4000}, {800, -4000}, {800, 0}}));
    EXPECT_EQ(notifications, 1);

    auto pieces = DetachedPieces();
    ASSERT_EQ(pieces.size(), 1u);
    auto* piece = pieces[0]->GetComponent<TurningController>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(*piece->Polygon(), (GridPath{{1000, 0}, {1000, -4000}, {2000, -4000}, {2000, 0}}));
    // Without a parent the piece does not follow the workpiece's transform, and with gravity off
    // its flight comes from the pushes checked below.
    EXPECT_EQ(pieces[0]->transform()->Parent(), nullptr);
    auto* body = pieces[0]->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->UseGravity());

    Tick();  // the piece's first frame: its own edge and mesh, and its first push
    EXPECT_EQ(piece->Edge().size(), 4u);
    const auto& mesh = pieces[0]->GetComponent<TurningMeshBuilder>()->Mesh();
    EXPECT_GT(mesh->VertexCount(), 0u);
    // Compares pointers: the filter must show the very mesh the piece's builder fills, not a copy
    // that would miss later rebuilds.
    EXPECT_EQ(pieces[0]->GetComponent<engine::MeshFilter>()->sharedMesh, mesh);
    EXPECT_NE(pieces[0]->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_GT(body->Velocity().x, 0);
    EXPECT_GT(body->Velocity().y, 0);
    Tick(30);
    EXPECT_GT(body->Velocity().z, 0);  // the steady push along +z
    Tick(238);                         // 269 frames of flight: just under 4.5 s
    EXPECT_FALSE(DetachedPieces().empty());
    // Brings the flight to 272 frames, about 4.53 s at 60 frames a second, just past the 4.5 s
    // lifetime.
    Tick(3);
    EXPECT_TRUE(DetachedPieces().empty());
}

TEST_F(TurningControllerTest, PieceLeftOfCentrePushedTowardsMinusX) {
    TurningController* c = MakeWorkpiece();
    ASSERT_TRUE(c->Clip(Rect(-0.25f, -2, -0.2f, 0.5f)));
    auto pieces = DetachedPieces();
    ASSERT_EQ(pieces.size(), 1u);
    Tick();
    EXPECT_LT(pieces[0]->GetComponent<engine::Rigidbody>()->Velocity().x, 0);
    EXPECT_EQ(*c->Polygon(), (GridPath{{-800, 0}, {-800, -4000}, {2000, -4000}, {2000, 0}}));
}

TEST_F(TurningControllerTest, RingWhoseSecondVertexIsOnTheCentreFalls) {
    TurningController* c = MakeWorkpiece();
    // The remaining ring runs from 0 to 2000 and its second vertex is (0, -4000). Touching the
    // centre is not enough: a ring has to begin left of it to stay, so the workpiece ends up
    // without a profile.
    ASSERT_TRUE(c->Clip(Rect(-1, -2, 0, 1)));  // what is left starts at x = 0
    EXPECT_EQ(c->Polygon(), nullptr);
    EXPECT_TRUE(c->Edge().empty());
    EXPECT_EQ(DetachedPieces().size(), 1u);
}

// A band cut along the whole length leaves a tube the centres no longer hold:
// it falls, and the ring on the axis stays.
TEST_F(TurningControllerTest, ATubeCutFreeOfTheAxisFalls) {
    TurningController* c = MakeWorkpiece();
    ASSERT_TRUE(c->Clip(Rect(-1, -0.6f, 1, -0.4f)));
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(*c->Polygon(), (GridPath{{-2000, 0}, {-2000, -1600}, {2000, -1600}, {2000, 0}}))
        << Describe(*c->Polygon());
    EXPECT_EQ(DetachedPieces().size(), 1u);
}

// Every kept ring is in the profile's layout, wherever the cut was.
TEST_F(TurningControllerTest, KeptRingsAreLaidOutLikeTheBlank) {
    struct Case {
        const char* name;
        GridPath clip;
        GridPath expected;
    };
    // The end cuts reach beyond the blank, to x = -2400 or 2400, so that the end face is removed
    // along with the surface. In the first case the tool covers x up to -1200 and y up to -2000,
    // which leaves a step at exactly those values.
    const Case cases[] = {
        {"step at the left end",
         Rect(-0.6f, -2, -0.3f, -0.5f),
         {{-2000, 0}, {-2000, -2000}, {-1200, -2000}, {-1200, -4000}, {2000, -4000}, {2000, 0}}},
        {"step at the right end",
         Rect(0.3f, -2, 0.6f, -0.5f),
         {{-2000, 0}, {-2000, -4000}, {1200, -4000}, {1200, -2000}, {2000, -2000}, {2000, 0}}},
        {"groove in the middle",
         Ring({{-0.1f, -1.5f}, {0.1f, -1.5f}, {0.1f, -0.75f}, {-0.1f, -0.75f}}),
         {{-2000, 0},
          {-2000, -4000},
          {-400, -4000},
          {-400, -3000},
          {400, -3000},
          {400, -4000},
          {2000, -4000},
          {2000, 0}}},
        {"left end cut to the axis",
         Rect(-0.6f, -2, -0.3f, 0.5f),
         {{-1200, 0}, {-1200, -4000}, {2000, -4000}, {2000, 0}}},
    };
    for (const Case& k : cases) {
        TurningController* c = MakeWorkpiece();
        ASSERT_TRUE(c->Clip(k.clip)) << k.name;
        ASSERT_NE(c->Polygon(), nullptr) << k.name;
        EXPECT_EQ(*c->Polygon(), k.expected) << k.name << ": " << Describe(*c->Polygon());
        // A positive area fixes the direction of the ring, and the two edge checks below fix its
        // ends on the axis.
        EXPECT_GT(ClipperLib::Area(*c->Polygon()), 0) << k.name;
        EXPECT_EQ(c->Edge().front().y, 0) << k.name;
        EXPECT_EQ(c->Edge().back().y, 0) << k.name;
        engine::DestroyImmediate(c->gameObject());
    }
}

TEST_F(TurningControllerTest, OutOfRangeToolSkipsTheCut) {
    TurningController* c = MakeWorkpiece();
    const auto huge = std::numeric_limits<int64_t>::max();
    const GridPath wild{{0, -8000}, {huge, -8000}, {huge, 100}, {0, 100}};
    EXPECT_FALSE(c->Clip(wild));
    EXPECT_FALSE(c->Grind(wild));
    // 1e30 times 4000 does not fit in 64 bits, so the conversion pins it to the limit. That is
    // still outside the range the library accepts, and the cut must be refused with the profile
    // left as it was.
    const GridPath fromWorld = Rect(0, -2, 1e30f, 1);  // saturated by the conversion
    EXPECT_FALSE(c->Clip(fromWorld));
    EXPECT_EQ(*c->Polygon(), kBlank);
    EXPECT_EQ(notifications, 0);
}

TEST_F(TurningControllerTest, RepairOnNoProfileGivesThePatternsLowerOutline) {
    TurningController* c = MakeWorkpiece();
    PatternShape pattern;
    pattern.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    // RepairPattern takes its shape from this global pointer, so it must be set before the repair,
    // and the local pattern must outlive that call.
    PatternShape::Current = &pattern;
    c->Clip(Rect(-1, -2, 1, 1));
    ASSERT_EQ(c->Polygon(), nullptr);
    c->RepairPattern();
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(*c->Polygon(), pattern.DownPolygon());
    EXPECT_EQ(c->Edge().size(), 4u);

    // A cut into the pattern is filled back; wood outside the pattern stays.
    c->ResetState();
    // The groove reaches y = -1000, deeper than the pattern's surface at -2000. Repair adds the
    // pattern's outline to the wood, so the groove is filled up to -2000, while its part from
    // -2000 to -4000 stays open.
    c->Clip(Rect(-0.1f, -2, 0.1f, -0.25f));
    c->RepairPattern();
    EXPECT_EQ(*c->Polygon(), (GridPath{{-2000, 0},
                                       {-2000, -4000},
                                       {-400, -4000},
                                       {-400, -2000},
                                       {400, -2000},
                                       {400, -4000},
                                       {2000, -4000},
                                       {2000, 0}}))
        << Describe(*c->Polygon());
}

TEST_F(TurningControllerTest, PolygonSetterCopiesOtherRingsAndIgnoresItsOwn) {
    TurningController* c = MakeWorkpiece();
    // Passes the controller a reference to its own ring. It must be recognised as the same object
    // and skipped, without a notification.
    c->SetPolygon(*c->Polygon());
    EXPECT_EQ(notifications, 0);
    const GridPath saved{{-1000, 0}, {-1000, -2000}, {1000, -2000}, {1000, 0}};
    c->SetPolygon(saved);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(*c->Polygon(), saved);
    // The controller holds its own copy, so the caller's ring may change or go away afterwards.
    EXPECT_NE(c->Polygon(), &saved);
    EXPECT_EQ(c->Edge().size(), 4u);
}

// The sponge as the grinding stage places it: over [x0, x1], its top edge
// 0.002 above the wood's largest radius there (never above its ceiling).
GridPath SpongeOver(const TurningController& c, float x0, float x1) {
    GridPaths touched;
    EXPECT_TRUE(GridClip::Execute(ClipperLib::ctIntersection, Rect(x0, -5, x1, 0.001f), *c.Polygon(), touched));
    EXPECT_FALSE(touched.empty());
    ClipperLib::cInt ymin = touched.front().front().Y;
    for (const auto& q : touched.front()) ymin = std::min(ymin, q.Y);
    const float top = std::min(static_cast<float>(ymin) / MathExtension::GridScale + 0.002f, 0.001f);
    return Rect(x0, top - 2.5f, x1, top);
}

// One sanding pass cuts a level strip 8 grid units deep, well under the
// smoothing tolerance: the smoothing must not put it back, while it irons out
// a small chisel mark under the sponge.
TEST_F(TurningControllerTest, SandingLeavesALevelStripAndSmoothsMarksUnderTheSponge) {
    TurningController* c = MakeWorkpiece();
    ASSERT_TRUE(c->Clip(Rect(0.05f, -2, 0.1f, -0.995f)));  // a 20-unit chisel mark
    ASSERT_EQ(c->Polygon()->size(), 8u);
    ASSERT_TRUE(c->Grind(Rect(-0.2f, -3, 0.2f, -0.998f)));
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(*c->Polygon(), (GridPath{{-2000, 0},
                                       {-2000, -4000},
                                       {-800, -4000},
                                       {-800, -3992},
                                       {800, -3992},
                                       {800, -4000},
                                       {2000, -4000},
                                       {2000, 0}}))
        << Describe(*c->Polygon());
}

// A piece turned down to a thin end and sanded once at the other end: the
// ring keeps its left end on the axis, so the mesh lays the turned surface
// out across the paint texture and builds the left cap at the left end.
TEST_F(TurningControllerTest, SandingAwayFromAThinEndKeepsTheLayoutAndTheTexture) {
    TurningController* c = MakeWorkpiece(3.2f, 0.8f);
    auto* builder = c->gameObject()->AddComponent<TurningMeshBuilder>();
    ASSERT_TRUE(c->Clip(Rect(-1.7f, -2, -1.4f, -0.014f)));  // the left end down to radius 0.014
    ASSERT_EQ(c->Polygon()->front(), GridPoint(-6400, 0));
    ASSERT_TRUE(c->Grind(SpongeOver(*c, 1.2f, 2.0f)));
    ASSERT_NE(c->Polygon(), nullptr);
    const GridPath& ring = *c->Polygon();
    EXPECT_EQ(ProfileRing::LayoutFault(ring, 0), nullptr) << Describe(ring);
    EXPECT_EQ(ring.front(), GridPoint(-6400, 0)) << Describe(ring);
    EXPECT_EQ(ring[1], GridPoint(-6400, -56)) << Describe(ring);
    EXPECT_EQ(ring.back(), GridPoint(6400, 0)) << Describe(ring);

    const engine::Mesh& mesh = *builder->Mesh();
    const size_t n = static_cast<size_t>(c->CircumferenceSegmentCount());
    const size_t side = mesh.VertexCount() - 2 * n - 4;
    float uMin = 1, uMax = 0;
    for (size_t i = 0; i < side; ++i) {
        uMin = std::min(uMin, mesh.UV(0)[i].x);
        uMax = std::max(uMax, mesh.UV(0)[i].x);
    }
    EXPECT_FLOAT_EQ(uMin, 0.1f);
    EXPECT_NEAR(uMax, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[side].x, -1.6f);         // left cap's centre
    EXPECT_FLOAT_EQ(mesh.Vertices()[side + n + 2].x, 1.6f);  // right cap's centre
}

// A finely carved vase sanded once near its right end: everything out of the
// sponge's reach keeps its vertices, and nothing moves further than the
// smoothing tolerance from the outline before the pass.
TEST_F(TurningControllerTest, SandingOneEndOfAVaseLeavesTheRestUntouched) {
    TurningController* c = MakeWorkpiece(3.2f, 0.8f);
    GridPath vase{{-6400, 0}};
    for (int i = 0; i <= 234; ++i) {
        const double x = -6400 + 12800.0 * i / 234;
        const double r = 2000 + 700 * std::sin(x / 1300) + 250 * std::sin(x / 310);
        vase.push_back({static_cast<ClipperLib::cInt>(x), -static_cast<ClipperLib::cInt>(r)});
    }
    vase.push_back({6400, 0});
    // As the clipping library leaves a ring: no vertex in line with its neighbours.
    for (size_t i = 1; i + 1 < vase.size();) {
        const GridPoint &a = vase[i - 1], &p = vase[i], &b = vase[i + 1];
        if ((p.X - a.X) * (b.Y - a.Y) == (p.Y - a.Y) * (b.X - a.X))
            vase.erase(vase.begin() + static_cast<long>(i));
        else
            ++i;
    }
    c->SetPolygon(vase);
    ASSERT_GT(c->Polygon()->size(), 230u);

    const GridPath sponge = SpongeOver(*c, 1.0f, 1.4f);
    ASSERT_TRUE(c->Grind(sponge));
    ASSERT_NE(c->Polygon(), nullptr);
    const GridPath& ring = *c->Polygon();
    EXPECT_EQ(ProfileRing::LayoutFault(ring, 0), nullptr);
    EXPECT_GT(ring.size(), 200u);
    size_t untouched = 0;
    for (const auto& p : vase)
        if (ProfileSmoothing::DistanceToOutline(p, sponge) > TurningController::SMOOTH_DISTANCE_THRESHOLD) {
            ++untouched;
            EXPECT_NE(std::find(ring.begin(), ring.end(), p), ring.end()) << p.X << "," << p.Y << " was moved";
        }
    EXPECT_GT(untouched, 200u);
    for (const auto& p : ring)
        EXPECT_LE(ProfileSmoothing::DistanceToOutline(p, vase), TurningController::SMOOTH_DISTANCE_THRESHOLD)
            << p.X << "," << p.Y;
    // The strip is level: its vertices lie on the sponge's top edge.
    const ClipperLib::cInt top = sponge[2].Y;
    EXPECT_GE(std::count_if(ring.begin(), ring.end(), [&](const GridPoint& p) { return p.Y == top; }), 2);
}

// Sanding through a thin end parts it off: it falls like a piece a chisel
// cuts loose, and the rest stays on the lathe.
TEST_F(TurningControllerTest, SandingThroughAThinEndDropsIt) {
    TurningController* c = MakeWorkpiece(3.2f, 0.8f);
    ASSERT_TRUE(c->Clip(Rect(-1.7f, -2, -1.4f, -0.001f)));  // the left end down to radius 0.001
    ASSERT_TRUE(c->Grind(SpongeOver(*c, -1.55f, -1.45f)));
    ASSERT_NE(c->Polygon(), nullptr);
    EXPECT_EQ(ProfileRing::LayoutFault(*c->Polygon(), 0), nullptr);
    EXPECT_EQ(c->Polygon()->front().X, -5800) << Describe(*c->Polygon());
    EXPECT_EQ(DetachedPieces().size(), 1u);
}

}  // namespace
}  // namespace spindle::test
