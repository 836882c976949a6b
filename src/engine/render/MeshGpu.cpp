// The device side of Mesh: one interleaved vertex buffer and an index buffer
// per mesh, uploaded when the mesh's version changes. Dynamic meshes keep
// their buffers and overwrite them in place while the data fits.
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderInternal.h"

namespace engine {

// Starts at version 0 while a new mesh starts at 1, so fresh state is sure to upload on its first
// bind. The byte counts hold the allocated size of each buffer, which for a dynamic mesh can
// exceed the data in it. The generation names the graphics context that the GL names belong to.
struct Mesh::GpuState {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint64_t generation = 0;
    size_t vboBytes = 0, iboBytes = 0;
    int indexCount = 0;
};

namespace gfx {

namespace {

constexpr int kFloats = 14;  // position 3, normal 3, uv0 2, uv1 2, colour 4

// GL names mean something only in the context that made them; after a context change the same
// numbers may belong to other objects, so they are deleted only when the generation matches. The
// struct itself is freed either way.
void Release(Mesh::GpuState* g) {
    if (g->generation == Graphics::ContextGeneration() && Graphics::DeviceAvailable()) {
        glDeleteVertexArrays(1, &g->vao);
        glDeleteBuffers(1, &g->vbo);
        glDeleteBuffers(1, &g->ibo);
    }
    delete g;
}

// Channels may be shorter than the positions: missing normals become (0, 0, -1), missing UVs 0 and
// missing colours white. Vertex i starts at float i * 14, so vertex 2 begins at 28.
void Interleave(const Mesh& m, std::vector<float>& out) {
    const size_t n = m.VertexCount();
    out.resize(n * kFloats);
    const auto& pos = m.Vertices();
    const auto& nor = m.Normals();
    const auto& uv0 = m.UV(0);
    const auto& uv1 = m.UV(1);
    const auto& col = m.Colors();
    for (size_t i = 0; i < n; ++i) {
        float* v = &out[i * kFloats];
        const Vector3 p = pos[i];
        const Vector3 nn = i < nor.size() ? nor[i] : Vector3(0, 0, -1);
        const Vector2 a = i < uv0.size() ? uv0[i] : Vector2(0);
        const Vector2 b = i < uv1.size() ? uv1[i] : Vector2(0);
        const Color c = i < col.size() ? col[i] : Color::White();
        const float vals[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a};
        std::copy(vals, vals + kFloats, v);
    }
}

// Uploads `bytes` into `buffer`, in place when it fits and the mesh is dynamic.
void Upload(GLenum target, size_t& capacity, const void* data, size_t bytes, bool dynamic) {
    if (dynamic && bytes <= capacity) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        return;
    }
    // Dynamic buffers get half as much again: 1000 bytes allocate 1500, so a later upload of 1200
    // takes the in-place path above.
    capacity = dynamic ? bytes + bytes / 2 : bytes;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The vertex array records the index buffer binding and, per attribute, the vertex buffer bound
// when the pointer is set, so both must be bound first. Later reallocations keep the same buffer
// names and leave this setup valid.
void SetupVao(Mesh::GpuState& g) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = kFloats * sizeof(float);
    const struct {
        GLuint loc;
        GLint size;
        int offset;
    } attrs[] = {{kPosition, 3, 0}, {kNormal, 3, 3}, {kUV0, 2, 6}, {kUV1, 2, 8}, {kColor, 4, 10}};
    for (const auto& a : attrs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, stride, BufferOffset(a.offset * sizeof(float)));
    }
}

}  // namespace

bool BindMesh(const Mesh& mesh, int& indexCount) {
    if (!Graphics::DeviceAvailable()) return false;
    Mesh::releaseGpu = &Release;
    if (mesh.gpu && mesh.gpu->generation != Graphics::ContextGeneration()) {
        *mesh.gpu = Mesh::GpuState{};  // the old context took the buffers along
    }
    if (!mesh.gpu) mesh.gpu = new Mesh::GpuState;
    Mesh::GpuState& g = *mesh.gpu;
    if (!g.vao) {
        SetupVao(g);
        g.generation = Graphics::ContextGeneration();
    } else {
        glBindVertexArray(g.vao);
    }
    if (g.version != mesh.Version()) {
        // Indices past the vertex arrays would read outside the buffer: drop such triangles.
        const auto& tris = mesh.Triangles();
        const auto n = static_cast<int>(mesh.VertexCount());
        std::vector<unsigned> idx;
        idx.reserve(tris.size());
        // Stops before an incomplete last triangle: 7 indices give two triangles and the seventh
        // is ignored.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            idx.insert(idx.end(), {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
        }
        // Scratch space kept between calls to save allocations; calls must not overlap on
        // different threads.
        static std::vector<float> verts;
        Interleave(mesh, verts);
        // The array buffer binding is not part of the vertex array, so it is set again here; the
        // index buffer came back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // With no vertices every triangle was dropped above, so the old buffer contents stay but
        // the index count becomes 0.
        if (!verts.empty())
            Upload(GL_ARRAY_BUFFER, g.vboBytes, verts.data(), verts.size() * sizeof(float), mesh.IsDynamic());
        if (!idx.empty())
            Upload(GL_ELEMENT_ARRAY_BUFFER, g.iboBytes, idx.data(), idx.size() * sizeof(unsigned), mesh.IsDynamic());
        g.indexCount = static_cast<int>(idx.size());
        g.version = mesh.Version();
    }
    indexCount = g.indexCount;
    return true;
}

}  // namespace gfx
}  // namespace engine
