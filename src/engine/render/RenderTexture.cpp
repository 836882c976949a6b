/*
 * Manages off-screen targets and a pool of temporary ones. Device objects are made by Create or on
 * first use through NativeHandle, and are tied to the context generation they were made in, so a
 * target whose context is gone counts as not created and is built again. GetTemporary and
 * ReleaseTemporary only flip a pool entry's in-use flag once it exists; PurgeTemporaries later
 * drops idle entries.
 */
#include "engine/render/RenderTexture.h"

#include <cstdio>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"

namespace engine {

namespace {

struct PoolEntry {
    std::shared_ptr<RenderTexture> rt;
    bool inUse = false;
    uint64_t lastUsedFrame = 0;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
// The frame last given to PurgeTemporaries; pool entries are stamped with it.
uint64_t poolFrame = 0;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(std::max(width, 1), std::max(height, 1)), depth_(depth), format_(format) {}

RenderTexture::~RenderTexture() {
    // Unset first, so that the active target never points at a destroyed object.
    if (Graphics::ActiveRenderTarget() == this) Graphics::SetRenderTarget(nullptr);
    Release();
}

bool RenderTexture::IsCreated() const {
    if (!created_) return false;
    // Objects of a context that is gone are gone too.
    return !Graphics::DeviceAvailable() || tex_ == 0 || generation_ == Graphics::ContextGeneration();
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    created_ = false;
    tex_ = fbo_ = depthRb_ = 0;
    if (!Graphics::DeviceAvailable()) {
        created_ = true;  // nothing to allocate; device work on it is skipped
        return true;
    }
    // Waiting quads must be drawn before the framebuffer binding changes below.
    gfx::FlushBatches();
    generation_ = Graphics::ContextGeneration();
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(false);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // A depth of 24 gives a 24-bit buffer; 16 or less gives 16 bits.
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width_,
                              height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Set before the completeness check, because Release returns at once when the flag is false
    // and would leak the objects of a failed target.
    created_ = true;
    if (!complete) {
        std::fprintf(stderr, "render texture %dx%d: framebuffer incomplete\n", width_, height_);
        Release();
    }
    // The steps above left this target's framebuffer bound, so the active one is put back, on
    // failure too.
    gfx::BindActiveFramebuffer();
    return complete;
}

void RenderTexture::Release() {
    if (!created_) return;
    // Names from an earlier context are only forgotten, since deleting them could hit unrelated
    // objects of the current one.
    if (tex_ && generation_ == Graphics::ContextGeneration() && Graphics::DeviceAvailable()) {
        gfx::FlushBatches();
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &tex_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
        if (Graphics::ActiveRenderTarget() == this) gfx::BindActiveFramebuffer();
    }
    tex_ = fbo_ = depthRb_ = 0;
    created_ = false;
}

unsigned RenderTexture::NativeHandle() {
    if (!Graphics::DeviceAvailable()) return 0;
    if (!IsCreated() || tex_ == 0) {
        // A target created without a device has the flag set but no texture; without this reset
        // Create would return early and allocate nothing.
        created_ = false;
        if (!Create()) return 0;
    }
    if (samplerDirty_) {
        glBindTexture(GL_TEXTURE_2D, tex_);
        ApplySampler(false);
    }
    return tex_;
}

// NativeHandle runs first, so the framebuffer name is read after any rebuild.
unsigned RenderTexture::Framebuffer() { return NativeHandle() ? fbo_ : 0; }

RenderTexture* RenderTexture::Active() { return Graphics::ActiveRenderTarget(); }
void RenderTexture::SetActive(RenderTexture* rt) { Graphics::SetRenderTarget(rt); }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    for (auto& e : Pool()) {
        if (e.inUse || e.rt->Width() != width || e.rt->Height() != height || e.rt->Depth() != depth ||
            e.rt->Format() != format)
            continue;
        e.inUse = true;
        // Does nothing unless the pooled target lost its context while idle.
        e.rt->Create();
        return e.rt;
    }
    auto rt = std::make_shared<RenderTexture>(width, height, depth, format);
    rt->Create();
    Pool().push_back({rt, true, poolFrame});
    return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    for (auto& e : Pool())
        if (e.rt == rt) {
            e.inUse = false;
            e.lastUsedFrame = poolFrame;
        }
}

void RenderTexture::PurgeTemporaries(uint64_t frame) {
    poolFrame = frame;
    auto& pool = Pool();
    // A target released at frame 100 survives through frame 115 and goes at 116; entries in use
    // stay however old they are.
    std::erase_if(pool, [&](const PoolEntry& e) { return !e.inUse && frame > e.lastUsedFrame + 15; });
}

}  // namespace engine
