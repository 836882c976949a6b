#pragma once
// Triangle mesh with its arrays on the CPU: positions, two UV channels,
// normals, indices, bounds. The GPU copy is made lazily when drawn; a dynamic
// mesh re-uploads in place when its arrays change.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Redraw.h"
#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

class Mesh : public Object {
public:
    Mesh() = default;
    ~Mesh() override;

    // Empties every array (the GPU copy follows on the next draw).
    void Clear();
    void SetVertices(std::vector<Vector3> v);
    void SetUV(int channel, std::vector<Vector2> uv);
    void SetNormals(std::vector<Vector3> n);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<int> indices);
    // Per vertex, area-weighted from the triangles, normalised.
    void RecalculateNormals();
    void RecalculateBounds();

    // For a mesh rebuilt every frame: its own arrays, to be resized and filled
    // in place so their storage is reused instead of handed over anew each
    // time. Colours are left as they are. EndWrite follows the filling.
    struct Arrays {
        std::vector<Vector3>& vertices;
        std::vector<Vector3>& normals;
        std::vector<Vector2>& uv0;
        std::vector<Vector2>& uv1;
        std::vector<int>& indices;
    };
    Arrays BeginWrite() { return {vertices_, normals_, uv0_, uv1_, indices_}; }
    // The arrays are filled: the bounds become `bounds` (a writer that knows
    // its extent spares the pass over the vertices) and the change is marked.
    void EndWrite(const Bounds& bounds);
    // Marks the mesh as updated often, so uploads reuse the GPU buffers.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector2>& UV(int channel = 0) const { return channel == 0 ? uv0_ : uv1_; }
    const std::vector<Vector2>& UV2() const { return uv1_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<int>& Triangles() const { return indices_; }
    size_t VertexCount() const { return vertices_.size(); }
    const Bounds& GetBounds() const { return bounds_; }

    // Changed on every change, unique across meshes (one made where another was
    // freed is told apart); the GPU side compares it with what it uploaded.
    uint64_t Version() const { return version_; }
    // GPU-side state, owned by the renderer (opaque here).
    struct GpuState;
    mutable GpuState* gpu = nullptr;
    static void (*releaseGpu)(GpuState*);

private:
    void Touch() {
        version_ = ++versions_;
        Redraw::Mark();
    }
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv0_, uv1_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = ++versions_;
    static inline std::atomic<uint64_t> versions_{0};
};

}  // namespace engine
