#include <gtest/gtest.h>

#include <set>

#include "LatheFixture.h"
#include "lathe/SinCosTable.h"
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
    TurningController* controller = nullptr;
    std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
};

TEST_F(TurningMeshBuilderTest, DefaultBlankLayoutAndOutwardWinding) {
    const engine::Mesh& mesh = *MakeTurned()->Mesh();
    ASSERT_EQ(mesh.VertexCount(), 410u);  // 6 rings of 51, two caps of 52
    ASSERT_EQ(mesh.Triangles().size(), 1200u);
    EXPECT_EQ(mesh.UV(0).size(), 410u);
    EXPECT_EQ(mesh.UV2().size(), 410u);
    EXPECT_EQ(mesh.Normals().size(), 410u);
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
        EXPECT_EQ(mesh.VertexCount(), c.rings * 51 + 104) << c.name;
        EXPECT_EQ(mesh.Triangles().size(), 300 * c.edge.size()) << c.name;
    }
    engine::Mesh mesh;
    TurningMeshBuilder::Build(mesh, {{0, 1}}, 0, 0, 1, 1, 50, rings);
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

TEST_F(TurningMeshBuilderTest, CuttingTheLeftEndBackShiftsU) {
    const engine::Mesh& mesh = *MakeTurned()->Mesh();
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

}  // namespace
}  // namespace spindle::test
