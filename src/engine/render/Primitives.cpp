/*
 * Builds quad and cube meshes on the CPU, with positions, one UV channel, normals and triangles;
 * each call returns a new mesh that the caller may change freely.
 */
#include "engine/render/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    const float x = width * 0.5f, y = height * 0.5f;
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}});
    m->SetUV(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round, so
    // they face the same side.
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

std::shared_ptr<Mesh> Primitives::Cube(float size) {
    const float h = size * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Each face: its outward normal and two in-plane axes (right, up as seen from outside).
    const struct {
        Vector3 normal, right, up;
    } faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                 {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const auto& f : faces) {
        // Faces share no vertices, because each needs its own normal and UVs; the third face
        // starts at 8 and uses 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(v.size());
        const Vector3 c = f.normal * h;
        for (const Vector2 k : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
            v.push_back(c + f.right * (k.x * h) + f.up * (k.y * h));
            n.push_back(f.normal);
            // Maps corner signs to UVs: (-1, 1) becomes (0, 1).
            uv.push_back((k + 1.0f) * 0.5f);
        }
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetUV(0, std::move(uv));
    m->SetNormals(std::move(n));
    m->SetTriangles(std::move(t));
    return m;
}

}  // namespace engine
