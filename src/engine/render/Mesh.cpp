#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void (*Mesh::releaseGpu)(GpuState*) = nullptr;

Mesh::~Mesh() {
    // The hook starts out null, so a mesh without GPU state, or destroyed before the hook is set,
    // skips the release.
    if (gpu && releaseGpu) releaseGpu(gpu);
}

void Mesh::Clear() {
    vertices_.clear();
    uv0_.clear();
    uv1_.clear();
    normals_.clear();
    colors_.clear();
    indices_.clear();
    bounds_ = Bounds{};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}

void Mesh::SetUV(int channel, std::vector<Vector2> uv) {
    (channel == 0 ? uv0_ : uv1_) = std::move(uv);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<int> indices) {
    indices_ = std::move(indices);
    Touch();
}

void Mesh::RecalculateNormals() {
    // The cross product's length is twice the triangle's area, so summing
    // unnormalised face normals weights each face by its area.
    normals_.assign(vertices_.size(), Vector3(0));
    const size_t n = vertices_.size();
    // Stops before an incomplete last triangle: 7 indices give two.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const auto a = static_cast<size_t>(indices_[i]), b = static_cast<size_t>(indices_[i + 1]),
                   c = static_cast<size_t>(indices_[i + 2]);
        // A negative index becomes a huge size_t in the cast, so this one test rejects both ends
        // of the range.
        if (a >= n || b >= n || c >= n) continue;
        const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (auto& v : normals_) {
        const float len = glm::length(v);
        // Vertices that no valid triangle uses, or whose faces cancel out, keep a zero normal
        // instead of dividing by zero.
        v = len > 0 ? v / len : Vector3(0);
    }
    Touch();
}

void Mesh::EndWrite(const Bounds& bounds) {
    bounds_ = bounds;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Extents are half sizes: x from -1 to 3 gives center 1 and extent 2.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
