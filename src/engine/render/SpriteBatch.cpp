/*
 * Collects world-space vertices in one shared queue and draws them with a single indexed call.
 * AddQuad and AddTriangle both go through Begin, which flushes the queue when the material or
 * texture changes or the vertices would not fit, then records the new pair. Flush applies the
 * material, streams both buffers to the device, draws, and puts the caller's pass record back. The
 * queue holds plain pointers, so instance ids are kept beside them to notice objects that died
 * while queued.
 */
#include "engine/render/SpriteBatch.h"

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The highest index is then 65531, which fits uint16_t; the count divides by both 4 and 3.
constexpr size_t kMaxVertices = 65532;  // 16-bit indices

struct BatchState {
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Material* material = nullptr;
    uint64_t materialId = 0;
    Texture* texture = nullptr;
    uint64_t textureId = 0;
    bool flushing = false;
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t generation = 0;
};
BatchState& State() {
    // Allocated once and never freed, so it stays usable while other statics are being destroyed.
    static auto* s = new BatchState;
    return *s;
}

void Begin(Material& material, Texture* texture, size_t vertexCount) {
    BatchState& b = State();
    // The ids catch a new object that reuses the address of a destroyed one, where the pointers
    // alone would match.
    const bool same = b.material == &material && b.materialId == material.InstanceId() && b.texture == texture &&
                      b.textureId == (texture ? texture->InstanceId() : 0);
    // Has to run before the fields below change, because Flush draws with the stored material and
    // texture.
    if (!same || b.vertices.size() + vertexCount > kMaxVertices) SpriteBatch::Flush();
    b.material = &material;
    b.materialId = material.InstanceId();
    b.texture = texture;
    b.textureId = texture ? texture->InstanceId() : 0;
}

void EnsureBuffers(BatchState& b) {
    // Names from an earlier context mean nothing in the current one, so a new generation creates
    // all three again.
    if (b.vao && b.generation == Graphics::ContextGeneration()) return;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    b.generation = Graphics::ContextGeneration();
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The vertex array remembers this binding, so Flush gets the index buffer just by binding the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(gfx::kPosition);
    glVertexAttribPointer(gfx::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          gfx::BufferOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(gfx::kUV0);
    glVertexAttribPointer(gfx::kUV0, 2, GL_FLOAT, GL_FALSE, stride, gfx::BufferOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(gfx::kColor);
    glVertexAttribPointer(gfx::kColor, 4, GL_FLOAT, GL_FALSE, stride, gfx::BufferOffset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
}

}  // namespace

void SpriteBatch::AddQuad(Material& material, Texture* texture, const SpriteVertex (&c)[4]) {
    Begin(material, texture, 4);
    BatchState& b = State();
    // Read after Begin, since a flush there resets the count to 0.
    const auto base = static_cast<uint16_t>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), c, c + 4);
    // Two triangles sharing the first-to-third corner diagonal: base 4 gives 4, 5, 6 and 4, 6, 7.
    b.indices.insert(b.indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                       static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
}

void SpriteBatch::AddTriangle(Material& material, Texture* texture, const SpriteVertex (&c)[3]) {
    Begin(material, texture, 3);
    BatchState& b = State();
    const auto base = static_cast<uint16_t>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), c, c + 3);
    b.indices.insert(b.indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)});
}

int SpriteBatch::PendingVertices() { return static_cast<int>(State().vertices.size()); }

void SpriteBatch::Flush() {
    BatchState& b = State();
    // Applying the material's pass below can itself ask for a flush; the flag turns that nested
    // call into a no-op.
    if (b.flushing || b.vertices.empty()) return;
    b.flushing = true;
    const gfx::CurrentPass saved = gfx::Current();
    // A texture destroyed since it was queued is drawn as white, while a destroyed material drops
    // the batch.
    Texture* tex = b.texture && Object::IsAlive(b.textureId) ? b.texture : nullptr;
    if (Graphics::DeviceAvailable() && Object::IsAlive(b.materialId) &&
        b.material->SetPassWithMainTexture(0, tex ? tex : &gfx::WhiteTexture())) {
        EnsureBuffers(b);
        glBindVertexArray(b.vao);
        // Unlike the index buffer, this binding is not part of the vertex array, so it is set
        // again for the upload.
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(SpriteVertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint16_t)),
                     b.indices.data(), GL_STREAM_DRAW);
        // The vertex array leaves normal and UV1 disabled, so the shader reads these constants for
        // every vertex.
        glVertexAttrib3f(gfx::kNormal, 0, 0, -1);
        glVertexAttrib2f(gfx::kUV1, 0, 0);
        gfx::SetModelUniforms(*gfx::Current().program, Matrix4x4(1.0f));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        auto& st = Graphics::MutableStats();
        ++st.drawCalls;
        st.triangles += static_cast<int>(b.indices.size() / 3);
    }
    // Cleared even when nothing was drawn, so the queue cannot pile up without a device.
    b.vertices.clear();
    b.indices.clear();
    gfx::Current() = saved;
    // The record names the caller's pass again but the device may still hold the batch's, so the
    // caller's must be reapplied.
    gfx::Current().needsReapply = saved.program != nullptr;
    b.flushing = false;
}

void SpriteBatch::Discard() {
    BatchState& b = State();
    b.vertices.clear();
    b.indices.clear();
    // Only forgets the names: the lost context took the objects with it, and EnsureBuffers makes
    // new ones.
    b.vao = b.vbo = b.ibo = 0;
    b.material = nullptr;
    b.texture = nullptr;
}

}  // namespace engine
