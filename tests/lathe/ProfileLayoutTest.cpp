#include <gtest/gtest.h>

#include <random>

#include "LatheFixture.h"
#include "lathe/ChiselTable.h"
#include "lathe/GridClip.h"
#include "lathe/ProfileRing.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle::test {
namespace {

// Random sequences of chisel sweeps, sanding passes and repairs, as a player
// could make them: after every step the ring the lathe holds is laid out as
// the mesh builder expects.
class ProfileLayoutTest : public LatheTest {
protected:
    std::mt19937 rng{16};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // A chisel of the table swept between two random points below the axis;
    // its tip never rises more than 0.001 above the axis.
    GridPath ChiselSweep() {
        const ChiselTable& table = ChiselTable::Default();
        const auto* info = table.GetChiselInfoAtIndex(static_cast<int>(rng() % table.Count()));
        const Vector2 begin(Uniform(-1.9f, 1.9f), Uniform(-1.0f, 0.001f));
        const Vector2 end = begin + Vector2(Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f));
        GridPath sweep;
        BoundingBox bound = BoundingBox::Empty();
        TurningChisel::BuildSweep(info->data.points, begin, {end.x, std::min(end.y, 0.001f)}, sweep, bound);
        return sweep;
    }

    // The sponge as it snaps: over a random stretch, its top 0.002 above the
    // largest radius there (at most 0.001 above the axis). Empty when it
    // meets no wood.
    GridPath SpongePass(const GridPath& profile) {
        const float x0 = Uniform(-1.9f, 1.7f), x1 = x0 + Uniform(0.05f, 0.8f);
        GridPaths touched;
        if (!GridClip::Execute(ClipperLib::ctIntersection, Rect(x0, -5, x1, 0.001f), profile, touched) ||
            touched.empty() || touched.front().empty())
            return {};
        ClipperLib::cInt ymin = touched.front().front().Y;
        for (const auto& q : touched.front()) ymin = std::min(ymin, q.Y);
        const float top = std::min(static_cast<float>(ymin) / MathExtension::GridScale + 0.002f, 0.001f);
        return Rect(x0, top - 2.5f, x1, top);
    }

    static void ExpectLaidOut(const TurningController& c, int sequence, int step) {
        if (!c.Polygon()) return;
        const GridPath& ring = *c.Polygon();
        const char* fault = ProfileRing::LayoutFault(ring, 0);
        ASSERT_EQ(fault, nullptr) << "sequence " << sequence << " step " << step << ": " << fault << " in "
                                  << Describe(ring);
        ASSERT_EQ(c.Edge().size(), ring.size());
        // The turned surface starts at the texture's left margin and the end
        // caps close the left and the right end.
        const engine::Mesh& mesh = *c.GetComponent<TurningMeshBuilder>()->Mesh();
        const size_t n = static_cast<size_t>(c.CircumferenceSegmentCount());
        const size_t side = mesh.VertexCount() - 2 * n - 4;
        ASSERT_FLOAT_EQ(mesh.UV(0)[0].x, 0.1f) << "sequence " << sequence << " step " << step;
        ASSERT_EQ(mesh.Vertices()[side].x, c.Edge().front().x);
        ASSERT_EQ(mesh.Vertices()[side + n + 2].x, c.Edge().back().x);
        ASSERT_LT(c.Edge().front().x, c.Edge().back().x);
    }
};

TEST_F(ProfileLayoutTest, EveryStepOfRandomCutsAndSandingKeepsTheLayout) {
    PatternShape pattern;
    pattern.points = {{-1.6f, 0.3f}, {-0.8f, 0.55f}, {0.0f, 0.25f}, {0.9f, 0.6f}, {1.6f, 0.35f}};
    PatternShape::Current = &pattern;
    int kept = 0, sanded = 0;
    for (int sequence = 0; sequence < 300; ++sequence) {
        TurningController* c = MakeWorkpiece(3.8f, 0.8f);
        c->gameObject()->AddComponent<TurningMeshBuilder>();
        c->ResetState();
        for (int step = 0; step < 24 && c->Polygon(); ++step) {
            const unsigned kind = rng() % 10;
            if (kind < 6) {
                c->Clip(ChiselSweep());
            } else if (kind < 9) {
                const GridPath sponge = SpongePass(*c->Polygon());
                if (!sponge.empty()) c->Grind(sponge), ++sanded;
            } else {
                c->RepairPattern();
            }
            ExpectLaidOut(*c, sequence, step);
            if (HasFatalFailure()) return;
        }
        kept += c->Polygon() != nullptr;
        for (auto* piece : DetachedPieces()) engine::DestroyImmediate(piece);
        engine::DestroyImmediate(c->gameObject());
    }
    // The sequences did what they were meant to: mostly pieces still on the
    // lathe, after plenty of sanding.
    EXPECT_GT(kept, 150);
    EXPECT_GT(sanded, 1500);
}

}  // namespace
}  // namespace spindle::test
