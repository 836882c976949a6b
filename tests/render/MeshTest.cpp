/*
 * Checks how meshes compute vertex normals and that the built-in shapes are wound to face
 * outwards. The tests work on vertex and index arrays alone and need no graphics context. Expected
 * normals come from cross products of triangle edges, whose length is twice the triangle's area.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
    // Vertex 0 is shared by a large triangle facing -z and a small one facing -y.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 4, 0}, {4, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2, 0, 4, 3});
    m.RecalculateNormals();
    const Vector3 bigFace = glm::cross(Vector3(0, 4, 0), Vector3(4, 0, 0));    // (0, 0, -16), area 8
    const Vector3 smallFace = glm::cross(Vector3(1, 0, 0), Vector3(0, 0, 1));  // (0, -1, 0), area 0.5
    ASSERT_EQ(m.Normals().size(), 5u);
    const Vector3 expected = glm::normalize(bigFace + smallFace);
    EXPECT_NEAR(glm::distance(m.Normals()[0], expected), 0, 1e-5f);
    // Checks the test data itself: weighing both faces equally would give about (0, -0.71, -0.71),
    // far enough from the area-weighted (0, -0.06, -1.0) for the check above to tell the two
    // apart.
    EXPECT_GT(glm::distance(expected, glm::normalize(glm::normalize(bigFace) + glm::normalize(smallFace))), 0.1f);
    EXPECT_NEAR(glm::distance(m.Normals()[1], Vector3(0, 0, -1)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(m.Normals()[3], Vector3(0, -1, 0)), 0, 1e-6f);
}

TEST(MeshTest, DegenerateAndOutOfRangeTrianglesLeaveZeroNormalsNotNaN) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}});
    // The first triangle's points lie on one line, so its cross product is zero; the second names
    // vertex 9 of 4. Vertex 3 belongs to no triangle. Normalising a zero sum would divide by zero
    // and give NaN.
    m.SetTriangles({0, 1, 2, 0, 1, 9});
    m.RecalculateNormals();
    for (const auto& n : m.Normals()) EXPECT_EQ(n, Vector3(0));
}

TEST(MeshTest, PrimitivesFaceOutwardsByTheWindingRule) {
    // The engine's front faces: (B - A) x (C - A) points out of the solid.
    for (const auto& mesh : {Primitives::Quad(2, 1), Primitives::Cube(2)}) {
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            const Vector3 face = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(face, mesh->Normals()[t[i]]), 0) << i;
        }
        Mesh copy;
        copy.SetVertices(v);
        copy.SetTriangles(t);
        copy.RecalculateNormals();
        // 24 vertices are 6 faces with 4 of their own, so recalculated normals are not blended
        // across edges and must match the stored ones.
        if (mesh->VertexCount() != 24) continue;  // the cube's faces share no vertices
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(glm::distance(copy.Normals()[i], mesh->Normals()[i]), 0, 1e-6f);
        }
    }
}

}  // namespace
