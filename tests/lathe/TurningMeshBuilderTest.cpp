#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "LatheFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/MeshSizeController.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningShapeCreator.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle::test {
namespace {

class TurningMeshBuilderTest : public LatheTest {
protected:
    // A workpiece with its mesh builder, first frame run.
    TurningMeshBuilder* MakeTurned() {
        TurningController* c = MakeWorkpiece();
        auto* b = c->gameObject()->AddComponent<TurningMeshBuilder>();
        c->ResetState();
        controller = c;
        return b;
    }
    // Null until MakeTurned has run, so a test that cuts the piece must call it first.
    TurningController* controller = nullptr;
    // Output buffer for Build, which replaces its contents: the cases reuse it and still expect
    // exact sizes.
    std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
};

TEST_F(TurningMeshBuilderTest, DefaultBlankLayoutAndOutwardWinding) {
    const engine::Mesh& mesh = *MakeTurned()->Mesh();
    ASSERT_EQ(mesh.VertexCount(), 410u);  // 6 rings of 51, two caps of 52
    // Four profile points give three bands of 50 quads, 900 indices, and the two cap fans add 100
    // triangles, 300 more.
    ASSERT_EQ(mesh.Triangles().size(), 1200u);
    EXPECT_EQ(mesh.UV(0).size(), 410u);
    EXPECT_EQ(mesh.UV2().size(), 410u);
    EXPECT_EQ(mesh.Normals().size(), 410u);
    // A set of 410 distinct indices running from 0 to 409 means that no vertex is orphaned and no
    // index is out of range.
    std::set<int> used(mesh.Triangles().begin(), mesh.Triangles().end());
    EXPECT_EQ(used.size(), 410u);
    EXPECT_EQ(*used.begin(), 0);
    EXPECT_EQ(*used.rbegin(), 409);

    // The blank is convex about the origin: outward means the face normal
    // points away from it.
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    int faces = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                      c = v[static_cast<size_t>(t[i + 2])];
        const Vector3 n = glm::cross(b - a, c - a);
        // A collapsed triangle has a zero normal, and its dot product of 0 would fail the strict
        // check below.
        if (glm::length(n) < 1e-6f) continue;
        ++faces;
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0) << "triangle " << i / 3;
    }
    EXPECT_EQ(faces, 200);  // half of each end-face quad and both fans collapse onto the axis

    // First ring starts at +z, turning about x; the surface rings carry v = r / H = 1.
    EXPECT_EQ(v[0], Vector3(-0.5f, 0, 0));
    EXPECT_NEAR(v[51].z, 1.0f, 1e-6f);
    EXPECT_NEAR(v[51 + 25].z, -1.0f, 1e-6f);
    EXPECT_EQ(mesh.UV2()[51], Vector2(0, 1));
    EXPECT_EQ(mesh.UV(0)[51 + 50], Vector2(0.1f, 0.8f));
    EXPECT_EQ(mesh.UV(0)[306], Vector2(0.1f, 0.9f));  // left cap centre
    EXPECT_EQ(mesh.UV(0)[358], Vector2(0.9f, 0.9f));  // right cap centre
}

TEST_F(TurningMeshBuilderTest, RingCountsFollowCorners) {
    SinCosTable::Calculate(50);
    struct Case {
        const char* name;
        std::vector<Vector2> edge;
        size_t rings;
    };
    // A fine zig-zag: right angles, but every pair of segments shorter than 0.5.
    std::vector<Vector2> zigzag;
    // Each segment is about 0.11 long, so a pair measures about 0.22 and each of the 20 points
    // gets a single ring.
    for (int i = 0; i < 20; ++i) zigzag.emplace_back(-0.5f + 0.05f * static_cast<float>(i), i % 2 ? 0.9f : 0.8f);
    const Case cases[] = {
        {"two vertices", {{-0.5f, 1}, {0.5f, 1}}, 2},
        {"fine profile", zigzag, 20},
        {"one sharp corner", {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}}, 4},
    };
    for (const Case& c : cases) {
        engine::Mesh mesh;
        TurningMeshBuilder::Build(mesh, c.edge, 0, 0, 1, 1, 50, rings);
        EXPECT_EQ(rings.size(), c.rings) << c.name;
        // The sharp corner doubles its ring, so three points give 4 rings and 4 * 51 + 104 = 308
        // vertices. The index count follows the points instead, 300 * 3 = 900, as no quads join
        // the two copies.
        EXPECT_EQ(mesh.VertexCount(), c.rings * 51 + 104) << c.name;
        EXPECT_EQ(mesh.Triangles().size(), 300 * c.edge.size()) << c.name;
    }
    engine::Mesh mesh;
    TurningMeshBuilder::Build(mesh, {{0, 1}}, 0, 0, 1, 1, 50, rings);
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

// Normals come from the profile; the engine's recalculation from the
// triangles is the reference. They agree everywhere but at the seam, where
// the recalculation sees the faces on one side only: there each ring's
// normal must be what it is one step away, turned back to the seam.
TEST_F(TurningMeshBuilderTest, NormalsFromTheProfileMatchTheRecalculatedOnesAndCloseTheSeam) {
    SinCosTable::Calculate(50);
    constexpr int n = 50;
    std::vector<Vector2> wavy{{-1.6f, 0}};
    for (int i = 0; i < 200; ++i) {
        const float x = -1.6f + 3.2f * static_cast<float>(i) / 199.0f;
        wavy.emplace_back(x, 0.7f - 0.1f * std::sin(x * 9.0f) + 0.002f * static_cast<float>(i % 3));
    }
    wavy.emplace_back(1.6f, 0);
    struct Case {
        const char* name;
        std::vector<Vector2> edge;
    };
    const Case cases[] = {
        {"blank", {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}},
        {"finely cut", wavy},
        {"vase with a groove and a shoulder",
         {{-1, 0},
          {-1, 0.5f},
          {-0.6f, 0.55f},
          {-0.3f, 0.2f},
          {-0.28f, 0.2f},
          {0.1f, 0.6f},
          {0.12f, 0.61f},
          {0.9f, 0.62f},
          {0.9f, 0.3f},
          {1, 0.3f},
          {1, 0}}},
        {"piece off the axis, touching it once",
         {{-0.4f, 0.3f}, {-0.2f, 0.5f}, {0, 0}, {0.01f, 0.2f}, {0.02f, 0.21f}, {0.4f, 0.35f}}},
    };
    auto degrees = [](Vector3 a, Vector3 b) {
        return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * engine::Rad2Deg;
    };
    const float s1 = SinCosTable::GetSinValue(1), c1 = SinCosTable::GetCosValue(1);
    for (const Case& c : cases) {
        engine::Mesh mesh;
        TurningMeshBuilder::Build(mesh, c.edge, 0, 0, 3.2f, 1, n, rings);
        engine::Mesh reference;
        reference.SetVertices(mesh.Vertices());
        reference.SetTriangles(mesh.Triangles());
        reference.RecalculateNormals();
        const auto& ours = mesh.Normals();
        const auto& theirs = reference.Normals();
        ASSERT_EQ(ours.size(), theirs.size()) << c.name;
        const size_t side = rings.size() * (n + 1);
        float worst = 0;
        for (size_t v = 0; v < ours.size(); ++v) {
            const size_t idx = v % (n + 1);
            if (v < side && (idx == 0 || idx == n)) continue;
            if (glm::length(theirs[v]) == 0) {
                EXPECT_EQ(ours[v], Vector3(0)) << c.name << " vertex " << v;
                continue;
            }
            worst = std::max(worst, degrees(ours[v], theirs[v]));
        }
        EXPECT_LT(worst, 1.0f) << c.name;
        for (size_t k = 0; k < rings.size(); ++k) {
            const Vector3 atSeam = ours[k * (n + 1)];
            const Vector3 next = theirs[k * (n + 1) + 1];
            if (glm::length(next) == 0) continue;
            // One step back about x: y' = y cos - z sin, z' = z cos + y sin.
            const Vector3 turned(next.x, next.y * c1 - next.z * s1, next.z * c1 + next.y * s1);
            EXPECT_LT(degrees(atSeam, turned), 1.0f) << c.name << " ring " << k;
            EXPECT_LT(glm::distance(atSeam, ours[k * (n + 1) + n]), 1e-5f) << c.name << " ring " << k;
        }
        // The bounds are those of the vertices.
        EXPECT_EQ(mesh.GetBounds().center, reference.GetBounds().center) << c.name;
        EXPECT_EQ(mesh.GetBounds().extents, reference.GetBounds().extents) << c.name;
    }
}

// Every side vertex and quad as the layout defines them, bit for bit, for a
// segment count whose rings and strips do not divide into the groups the
// builder writes at once.
TEST_F(TurningMeshBuilderTest, SideVerticesAndQuadsFollowTheLayoutExactly) {
    SinCosTable::Calculate(50);
    const std::vector<Vector2> edge{{-0.5f, 0}, {-0.5f, 0.7f}, {-0.1f, 0.75f}, {0.2f, 0.6f}, {0.5f, 0.3f}, {0.5f, 0}};
    for (const int n : {50, 49}) {
        engine::Mesh mesh;
        TurningMeshBuilder::Build(mesh, edge, 0.05f, 0, 1, 0.8f, n, rings);
        const float invN = 1.0f / static_cast<float>(n);
        std::vector<int> quads;
        for (size_t k = 0; k < rings.size(); ++k) {
            const Vector2 p = edge[static_cast<size_t>(rings[k].edgeIndex)];
            const float x = p.x - 0.05f, r = p.y;
            const float u = ((p.x - edge[0].x) / 1.0f) * 0.8f + 0.1f;
            for (int idx = 0; idx <= n; ++idx) {
                const size_t v = k * static_cast<size_t>(n + 1) + static_cast<size_t>(idx);
                const float s = SinCosTable::GetSinValue(idx), c = SinCosTable::GetCosValue(idx);
                ASSERT_EQ(mesh.Vertices()[v], Vector3(x, r * s, r * c)) << "n " << n << " vertex " << v;
                ASSERT_EQ(mesh.UV(0)[v], Vector2(u, (static_cast<float>(idx) * invN) * 0.8f)) << "vertex " << v;
                ASSERT_EQ(mesh.UV2()[v], Vector2(0, r * (1.0f / 0.8f))) << "vertex " << v;
                const Vector3 ring = mesh.Normals()[k * static_cast<size_t>(n + 1)];
                const Vector3 turned(ring.x, ring.y * c + ring.z * s, ring.z * c - ring.y * s);
                ASSERT_LT(glm::distance(mesh.Normals()[v], turned), 1e-5f) << "vertex " << v;
                if (k == 0 || rings[k].skip != 0 || idx == n) continue;
                const int j = static_cast<int>(v);
                quads.insert(quads.end(), {j, j + 1, j - n - 1, j - n - 1, j + 1, j - n});
            }
        }
        ASSERT_LE(quads.size(), mesh.Triangles().size());
        EXPECT_TRUE(std::equal(quads.begin(), quads.end(), mesh.Triangles().begin())) << "n " << n;
    }
}

// Rebuilding reuses the mesh's arrays: same or fewer vertices, same storage.
TEST_F(TurningMeshBuilderTest, RebuildsWriteInPlace) {
    SinCosTable::Calculate(50);
    engine::Mesh mesh;
    TurningMeshBuilder::Build(mesh, {{-0.5f, 0}, {-0.5f, 1}, {0, 0.9f}, {0.5f, 1}, {0.5f, 0}}, 0, 0, 1, 1, 50, rings);
    const Vector3* positions = mesh.Vertices().data();
    const int* indices = mesh.Triangles().data();
    const uint64_t version = mesh.Version();
    TurningMeshBuilder::Build(mesh, {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}, 0, 0, 1, 1, 50, rings);
    EXPECT_EQ(mesh.Vertices().data(), positions);
    EXPECT_EQ(mesh.Triangles().data(), indices);
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.VertexCount(), 410u);
    EXPECT_EQ(mesh.Normals().size(), 410u);
}

TEST_F(TurningMeshBuilderTest, CuttingTheLeftEndBackShiftsU) {
    const engine::Mesh& mesh = *MakeTurned()->Mesh();
    // The index picks the last vertex of the last ring, just before the caps. U runs as 0.1 + 0.8
    // * length: 0.9 for the whole unit, and 0.1 + 0.8 * 0.75 = 0.7 once the cut has reached x =
    // -0.25.
    EXPECT_FLOAT_EQ(mesh.UV(0)[mesh.VertexCount() - 104 - 1].x, 0.9f);
    controller->Clip(Rect(-1, -2, -0.25f, 1));
    ASSERT_NE(controller->Polygon(), nullptr);
    EXPECT_FLOAT_EQ(mesh.UV(0)[0].x, 0.1f);  // measured from the new first vertex
    EXPECT_FLOAT_EQ(mesh.UV(0)[mesh.VertexCount() - 104 - 1].x, 0.7f);
}

TEST_F(TurningMeshBuilderTest, FullyCutPieceEmptiesTheMesh) {
    TurningMeshBuilder* b = MakeTurned();
    controller->Clip(Rect(-1, -2, 1, 1));
    EXPECT_EQ(b->Mesh()->VertexCount(), 0u);
    EXPECT_TRUE(b->Mesh()->Triangles().empty());
}

TEST_F(TurningMeshBuilderTest, FlatMeshStretchedToTheViewWidth) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4;  // 8 units high, 4.5 wide on 1080 x 1920
    PatternShape band;
    band.points = {{-0.5f, 0.2f}, {0.5f, 0.2f}};
    auto* go = engine::GameObject::Create("Band");
    // The camera and this mesh come before the size controller because the scale is read with no
    // frame run in between. The band is one unit wide, so its x scale equals the view width.
    go->AddComponent<engine::MeshFilter>(PatternShape::BuildMeshFromShape(band));
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<MeshSizeController>(true);
    EXPECT_NEAR(go->transform()->LocalScale().x, 4.5f, 1e-5f);
    EXPECT_EQ(go->transform()->LocalScale().y, 1.0f);
}

TEST(TurningShapeCreatorTest, DomeArcStopsShortWhenTheStepIsRounded) {
    TurningShapeCreator dome;
    dome.width = 2;
    dome.height = 1;
    dome.segment = 7;  // 180 / 7 = 25 degrees a step: the arc ends at 175
    const auto pts = dome.DomePoints();
    // Eight arc points, from 0 to 175 degrees in steps of 25, plus the two base corners.
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(pts[0].y, 1.0f, 1e-6f);
    EXPECT_NEAR(pts[7].x, std::cos(175.0f * engine::Deg2Rad), 1e-6f);
    EXPECT_EQ(pts[8], Vector2(-1, 0));
    EXPECT_EQ(pts[9], Vector2(1, 0));
    // Zero segments must not divide by zero; one arc point and the two base corners remain.
    dome.segment = 0;
    EXPECT_EQ(dome.DomePoints().size(), 3u);
}

}  // namespace
}  // namespace spindle::test
