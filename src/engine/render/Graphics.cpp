#include "engine/render/Graphics.h"

#include <vector>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace engine {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (b.Empty()) return a;
    if (a.Empty()) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool deviceAvailable = false;
// Zero until the first context, which gets 1, so a stored generation of 0 can't match a live
// context.
uint64_t contextGeneration = 0;

struct TargetRef {
    RenderTexture* rt = nullptr;
    uint64_t id = 0;
    PixelRect viewport;
};
TargetRef active;
std::vector<TargetRef>& Stack() {
    static auto* s = new std::vector<TargetRef>;
    return *s;
}
PixelRect viewport;
bool scissorOn = false;
PixelRect scissor;
bool screenClipOn = false;
PixelRect screenClip;

// The scissor the device should have: the caller's, within the screen's clip when drawing on the screen.
void ApplyScissor(bool forClear = false) {
    if (!deviceAvailable) return;
    const bool clip = screenClipOn && !Graphics::ActiveRenderTarget();
    const bool own = scissorOn && !forClear;
    if (!own && !clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect r = own && clip ? Intersect(scissor, screenClip) : own ? scissor : screenClip;
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
}
Matrix4x4 view(1.0f), projection(1.0f);
Vector3 cameraPos(0);
Graphics::FrameStats stats;
gfx::CurrentPass current;
bool timeUsed = false;

// Two framebuffers for reaching plain textures, so a copy can have its source on one and its
// destination on the other.
struct Scratch {
    GLuint fbo[2] = {0, 0};
    uint64_t generation = 0;
};
Scratch scratch;

GLenum GlCompare(CompareFunc f) {
    switch (f) {
        case CompareFunc::Always: return GL_ALWAYS;
        case CompareFunc::Never: return GL_NEVER;
        case CompareFunc::Less: return GL_LESS;
        case CompareFunc::Equal: return GL_EQUAL;
        case CompareFunc::GEqual: return GL_GEQUAL;
        case CompareFunc::Greater: return GL_GREATER;
        default: return GL_LEQUAL;
    }
}

PixelRect FullTarget(RenderTexture* rt) {
    return rt ? PixelRect{0, 0, rt->Width(), rt->Height()} : PixelRect{0, 0, Screen::Width(), Screen::Height()};
}

// The framebuffer to read `t` from (binding a scratch one for a Texture2D).
GLuint ReadFramebufferOf(Texture& t, int slot) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&t)) return rt->Framebuffer();
    const unsigned tex = t.NativeHandle();
    return tex ? gfx::ScratchFramebuffer(slot, tex) : 0;
}

}  // namespace

namespace gfx {

CurrentPass& Current() { return current; }

// Sets the remembered pass again after something else has changed the GL program or state. The ids
// are checked before the pointers are followed, as the material or texture may be destroyed:
// without the material nothing happens, without the texture the pass is set with none.
void RestoreCurrentPass() {
    if (!current.material || !Object::IsAlive(current.materialId) || current.generation != contextGeneration) return;
    Texture* main = current.mainTexture && Object::IsAlive(current.mainTextureId) ? current.mainTexture : nullptr;
    current.needsReapply = false;
    current.material->SetPassWithMainTexture(current.pass, main);
}

// Sets all of blend, cull, depth and colour mask, with no assumption about what the previous pass
// left behind.
void ApplyRenderState(const RenderState& s) {
    switch (s.blend) {
        case BlendMode::Off: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha accumulates as coverage, so targets with alpha stay meaningful.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            // The source colour already includes its alpha: 0.5 at alpha 0.5 over 0.4 gives 0.5 +
            // 0.4 * 0.5 = 0.7.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour scaled by alpha and leaves the target's alpha alone: 0.5 at alpha 0.5 on
            // 0.25 gives 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // Source times destination for colour, with the target's alpha kept: 0.5 on 0.5 gives
            // 0.25.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // GL writes no depth while the depth test is disabled, so a pass that compares with Always but
    // writes depth must keep the test on.
    if (s.depthTest == CompareFunc::Always && !s.depthWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlCompare(s.depthTest));
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    const GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
}

void SetFrameUniforms(const Shader::Program& p) {
    for (const auto& u : p.uniforms) {
        switch (u.builtin) {
            case Shader::View: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(view)); break;
            case Shader::Proj: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(projection)); break;
            case Shader::ViewProj: {
                const Matrix4x4 vp = projection * view;
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(vp));
                break;
            }
            case Shader::CameraPos: glUniform3f(u.location, cameraPos.x, cameraPos.y, cameraPos.z); break;
            case Shader::Time: {
                timeUsed = true;
                const float t = Time::GetTime();
                glUniform4f(u.location, t / 20, t, t * 2, t * 3);
                break;
            }
            case Shader::ScreenParams: {
                const PixelRect r = FullTarget(Graphics::ActiveRenderTarget());
                const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
                glUniform4f(u.location, w, h, 1 + 1 / w, 1 + 1 / h);
                break;
            }
            default: break;
        }
    }
}

// Sends the per-object matrices before a draw. They are worked out from the view and projection of
// the moment, so a change of camera takes effect at the next draw.
void SetModelUniforms(const Shader::Program& p, const Matrix4x4& model) {
    for (const auto& u : p.uniforms) {
        switch (u.builtin) {
            case Shader::Model: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model)); break;
            case Shader::WorldToObject: {
                // The diffuse shader multiplies normals by this from the left, which amounts to
                // the inverse transpose and keeps them perpendicular to surfaces under uneven
                // scale.
                const Matrix4x4 inv = glm::inverse(model);
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(inv));
                break;
            }
            case Shader::MVP: {
                const Matrix4x4 mvp = projection * view * model;
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mvp));
                break;
            }
            case Shader::MV: {
                const Matrix4x4 mv = view * model;
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mv));
                break;
            }
            default: break;
        }
    }
}

// Sampling it gives 1 in all channels, so a shader that multiplies texture by colour shows the
// colour alone. Made on first use and kept for the life of the program.
Texture2D& WhiteTexture() {
    static auto* white = [] {
        auto* t = new Texture2D(1, 1);
        t->SetPixel(0, 0, Color::White());
        t->SetName("white");
        return t;
    }();
    return *white;
}

// Attaches the texture to one of the two scratch framebuffers and leaves that bound, so callers
// must finish with BindActiveFramebuffer. The attachment lasts until the slot is used again.
unsigned ScratchFramebuffer(int slot, unsigned tex) {
    // Framebuffer names from an earlier context are void in the new one, so the pair is made
    // again; this also covers the first use.
    if (scratch.generation != contextGeneration) {
        glGenFramebuffers(2, scratch.fbo);
        scratch.generation = contextGeneration;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scratch.fbo[slot]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return scratch.fbo[slot];
}

void BindActiveFramebuffer() {
    RenderTexture* rt = Graphics::ActiveRenderTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, rt ? rt->Framebuffer() : 0);
}

void FlushBatches() { SpriteBatch::Flush(); }

void SetCameraPosition(const Vector3& p) { cameraPos = p; }

bool TakeTimeUsed() {
    const bool used = timeUsed;
    timeUsed = false;
    return used;
}

}  // namespace gfx

bool Graphics::DeviceAvailable() { return deviceAvailable; }
uint64_t Graphics::ContextGeneration() { return contextGeneration; }

void Graphics::OnContextCreated() {
    deviceAvailable = true;
    ++contextGeneration;
    current = {};
    active = {};
    Stack().clear();
    scissorOn = false;
    screenClipOn = false;
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    viewport = FullTarget(nullptr);
}

void Graphics::OnContextLost() {
    SpriteBatch::Discard();
    // Must come before deviceAvailable is cleared, as Complete deletes the requests' buffers and
    // fences only while a device is reported. The callbacks run here, with an error.
    AsyncGPUReadback::FailPending();
    deviceAvailable = false;
    current = {};
    active = {};
    Stack().clear();
}

// Falls back to the screen when the active render texture has been destroyed, so callers get a
// live pointer or nullptr.
RenderTexture* Graphics::ActiveRenderTarget() {
    if (active.rt && !Object::IsAlive(active.id)) active = {};
    return active.rt;
}

void Graphics::SetRenderTarget(RenderTexture* rt) {
    gfx::FlushBatches();
    if (rt && !rt->IsCreated()) rt->Create();
    if (rt) rt->TouchContent();  // made current to be drawn into
    active = {rt, rt ? rt->InstanceId() : 0, {}};
    if (!deviceAvailable) return;
    gfx::BindActiveFramebuffer();
    ApplyScissor();
    SetViewport(FullTarget(rt));
}

void Graphics::PushRenderTarget(RenderTexture* rt) {
    // Called for its side effect: a destroyed target is replaced by the screen before it gets
    // saved.
    ActiveRenderTarget();
    TargetRef saved = active;
    // The viewport in use is in the file-level variable, not in active, so it is copied in here.
    saved.viewport = viewport;
    Stack().push_back(saved);
    SetRenderTarget(rt);
}

// Returns to the target and viewport saved by the matching push; with an empty stack it does
// nothing. If the saved target was destroyed meanwhile, the whole screen becomes the target.
void Graphics::PopRenderTarget() {
    if (Stack().empty()) return;
    const TargetRef prev = Stack().back();
    Stack().pop_back();
    const bool alive = !prev.rt || Object::IsAlive(prev.id);
    SetRenderTarget(alive ? prev.rt : nullptr);
    // Has to follow SetRenderTarget, which has just set the full-size viewport.
    if (alive && deviceAvailable) SetViewport(prev.viewport);
}

void Graphics::SetViewport(const PixelRect& r) {
    gfx::FlushBatches();
    viewport = r;
    if (deviceAvailable) glViewport(r.x, r.y, r.width, r.height);
}

PixelRect Graphics::Viewport() { return viewport; }

void Graphics::SetScissor(const PixelRect* r) {
    gfx::FlushBatches();
    scissorOn = r != nullptr;
    if (r) scissor = *r;
    ApplyScissor();
}

void Graphics::SetScreenClip(const PixelRect* r) {
    gfx::FlushBatches();
    screenClipOn = r != nullptr;
    if (r) screenClip = *r;
    ApplyScissor();
}

bool Graphics::ScreenClipActive() { return screenClipOn && !ActiveRenderTarget(); }

bool Graphics::ClippedAway(const PixelRect& r) { return ScreenClipActive() && Intersect(r, screenClip).Empty(); }

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color, float depth) {
    if (!deviceAvailable || (!clearDepth && !clearColor)) return;
    Redraw::Mark();
    gfx::FlushBatches();
    gfx::BindActiveFramebuffer();
    ApplyScissor(true);
    GLbitfield bits = 0;
    if (clearColor) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
    ApplyScissor();
}

bool Graphics::CopyTexture(Texture& src, Texture& dst) {
    return CopyTextureRegion(src, dst, {0, 0, src.Width(), src.Height()});
}

bool Graphics::CopyTextureRegion(Texture& src, Texture& dst, const PixelRect& r) {
    if (src.Width() != dst.Width() || src.Height() != dst.Height() || &src == &dst) return false;
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > src.Width() ||
        r.y + r.height > src.Height())
        return false;
    if (!deviceAvailable) return true;
    Redraw::Mark();
    gfx::FlushBatches();
    auto* dstRt = dynamic_cast<RenderTexture*>(&dst);
    const GLuint readFbo = ReadFramebufferOf(src, 0);
    const GLuint drawFbo =
        dstRt ? dstRt->Framebuffer() : (dst.NativeHandle() ? gfx::ScratchFramebuffer(1, dst.NativeHandle()) : 0);
    if (!readFbo || !drawFbo) {
        gfx::BindActiveFramebuffer();
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (auto* t2 = dynamic_cast<Texture2D*>(&dst))
        t2->MarkGpuWritten();
    else
        dst.TouchContent();
    gfx::BindActiveFramebuffer();
    ApplyScissor();
    return true;
}

// Reads the texels at once and so waits for the GPU to finish them; AsyncGPUReadback avoids that
// wait. Rows come bottom first, four bytes per texel. Gives nullopt without a device or when the
// source has no framebuffer to read from.
std::optional<ImageData> Graphics::ReadPixels(Texture& src) {
    if (!deviceAvailable) return std::nullopt;
    gfx::FlushBatches();
    const GLuint fbo = ReadFramebufferOf(src, 0);
    if (!fbo) {
        gfx::BindActiveFramebuffer();
        return std::nullopt;
    }
    ImageData img;
    img.width = src.Width();
    img.height = src.Height();
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The pointer counts as ordinary memory only while no pack buffer is bound, which is why the
    // read-back code unbinds its buffer after use.
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    gfx::BindActiveFramebuffer();
    return img;
}

// Sends no uniforms itself: the model matrices pick up the change at the next draw, while view and
// projection uniforms need SetFrameUniforms again.
void Graphics::SetViewProjection(const Matrix4x4& v, const Matrix4x4& p) {
    gfx::FlushBatches();
    view = v;
    projection = p;
}
const Matrix4x4& Graphics::ViewMatrix() { return view; }
const Matrix4x4& Graphics::ProjectionMatrix() { return projection; }

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& localToWorld) {
    DrawMeshNow(mesh, localToWorld, 0, static_cast<int>(mesh.Triangles().size()));
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& localToWorld, int firstIndex, int count) {
    if (!deviceAvailable || !current.program || current.generation != contextGeneration) return;
    gfx::FlushBatches();
    if (current.needsReapply) gfx::RestoreCurrentPass();
    int indexCount = 0;
    const bool ok = gfx::BindMesh(mesh, indexCount);
    // Dropped triangles shift the uploaded indices: a range is only exact when none were.
    if (indexCount != static_cast<int>(mesh.Triangles().size()) || firstIndex < 0 || count < 0 ||
        firstIndex + count > indexCount) {
        firstIndex = 0;
        count = indexCount;
    }
    if (ok && count > 0) {
        // Drawn outside the frame into a target something shows.
        Redraw::Mark();
        gfx::SetModelUniforms(*current.program, localToWorld);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       gfx::BufferOffset(sizeof(unsigned) * static_cast<size_t>(firstIndex)));
    }
    glBindVertexArray(0);
    if (!ok || count == 0) return;
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Vector3& position, const Quaternion& rotation) {
    DrawMeshNow(mesh, glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation));
}

// Draws src over the whole of dst, or of the screen when dst is nullptr, with the given material
// or a plain copy. The caller's target, viewport, matrices and pass are saved first and put back
// after, so it can be used in the middle of other drawing.
void Graphics::Blit(Texture& src, RenderTexture* dst, Material* material, int pass) {
    if (!deviceAvailable) return;
    static Mesh* quad = [] {
        auto* m = new Mesh;
        m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        m->SetUV(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
    static Material* copy = new Material("Hidden/Blit");
    const gfx::CurrentPass savedPass = current;
    const Matrix4x4 savedView = view, savedProj = projection;
    PushRenderTarget(dst);
    // Maps x and y from 0 to 1 onto the full viewport, so the unit quad covers it exactly.
    SetViewProjection(Matrix4x4(1.0f), glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f));
    Material* m = material ? material : copy;
    // The pass number belongs to the caller's material; the built-in copy has a single pass, 0.
    if (m->SetPassWithMainTexture(material ? pass : 0, &src)) DrawMeshNow(*quad, Matrix4x4(1.0f));
    SetViewProjection(savedView, savedProj);
    PopRenderTarget();
    // Comes last, once matrices and target are back, since setting the pass again may send values
    // taken from them.
    current = savedPass;
    gfx::RestoreCurrentPass();
}

const Graphics::FrameStats& Graphics::Stats() { return stats; }
Graphics::FrameStats& Graphics::MutableStats() { return stats; }
void Graphics::ResetStats() { stats = {}; }

}  // namespace engine
