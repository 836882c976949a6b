#pragma once
// The vertices a graphic produces, in its rectangle's local space (canvas
// units, origin at the pivot). The canvas batcher moves them to the screen.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    // Adds a quad from two corners with the uv rectangle (u0, v0)-(u1, v1).
    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c);
    // Adds a quad from four corners (bottom left, top left, top right, bottom right).
    void AddQuad(const Vector2 p[4], const Vector2 uv[4], Color c);
    uint32_t AddVertex(Vector2 p, Vector2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace engine
