#pragma once
// Device state shared by the render sources (not for game code).
#include <cstddef>
#include <cstdint>

#include "engine/render/GL.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
class Mesh;
class Texture;
class Texture2D;

namespace gfx {

// The pass made current by Material::SetPass, remembered so a batch flush can restore it.
struct CurrentPass {
    const Shader::Program* program = nullptr;
    Material* material = nullptr;
    uint64_t materialId = 0;
    int pass = 0;
    Texture* mainTexture = nullptr;
    uint64_t mainTextureId = 0;
    uint64_t generation = 0;
    bool needsReapply = false;  // a batch flush used the program since
};
CurrentPass& Current();
// Re-applies the remembered pass if its material is still alive.
void RestoreCurrentPass();

void ApplyRenderState(const RenderState& s);
// Vertex attribute locations shared by meshes, batches and shaders.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUV0 = 2, kUV1 = 3, kColor = 4 };
// GL takes offsets into a bound buffer as pointers.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}
// Binds the mesh's vertex array, uploading first if it changed; false when it has nothing to draw.
bool BindMesh(const Mesh& mesh, int& indexCount);

// Sets the engine-filled uniforms that depend on the model matrix.
void SetModelUniforms(const Shader::Program& p, const Matrix4x4& model);
// Sets view, projection, camera, time and screen uniforms.
void SetFrameUniforms(const Shader::Program& p);
// True once a pass that reads the time was set since the last take: what it
// draws changes every frame by itself.
bool TakeTimeUsed();
// A 1x1 white texture for unset samplers.
Texture2D& WhiteTexture();
// A framebuffer with `tex` attached as colour 0 (for reading or copying a Texture2D).
unsigned ScratchFramebuffer(int slot, unsigned tex);
// Binds the framebuffer of the active target.
void BindActiveFramebuffer();
// Sprite/UI quads waiting to be drawn go out before anything changes state.
void FlushBatches();
void SetCameraPosition(const Vector3& p);

}  // namespace gfx
}  // namespace engine
