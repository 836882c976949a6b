/*
 * Copies textures into pixel buffers on the GPU and hands the bytes over once a fence shows the
 * copy is finished. Request starts the copy and puts the request on a shared pending list; Update
 * polls that list and the waiting calls block on it. They all end in Complete, which settles a
 * request once, frees its GL objects and runs the callback. Failures take the same route, so the
 * callback runs for them too.
 */
#include "engine/render/GpuReadback.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<AsyncGPUReadbackRequest>>& Pending() {
    static auto* p = new std::vector<std::shared_ptr<AsyncGPUReadbackRequest>>;
    return *p;
}
uint64_t currentFrame = 0;

}  // namespace

std::shared_ptr<AsyncGPUReadbackRequest> AsyncGPUReadback::Request(Texture& src, Callback callback) {
    auto r = std::make_shared<AsyncGPUReadbackRequest>();
    r->width_ = src.Width();
    r->height_ = src.Height();
    r->callback_ = std::move(callback);
    // Update skips requests of its own frame: one made in frame 7 is passed over by Update(7) and
    // first looked at by Update(8). Taking the larger counter keeps this true when one of the two
    // lags behind.
    r->frame_ = std::max(currentFrame, Time::FrameCount());
    Pending().push_back(r);
    if (!Graphics::DeviceAvailable()) {
        r->error_ = true;  // reported on a later frame like any other
        return r;
    }
    // Sprites still queued for the source must be drawn before it is read.
    gfx::FlushBatches();
    GLuint fbo = 0;
    if (auto* rt = dynamic_cast<RenderTexture*>(&src)) {
        fbo = rt->Framebuffer();
    } else if (const unsigned tex = src.NativeHandle()) {
        fbo = gfx::ScratchFramebuffer(0, tex);
    }
    if (!fbo) {
        r->error_ = true;
        gfx::BindActiveFramebuffer();
        return r;
    }
    // Remembers which context owns the buffer and fence, so Complete won't use their names in a
    // later one.
    r->generation_ = Graphics::ContextGeneration();
    const auto bytes = static_cast<GLsizeiptr>(r->width_) * r->height_ * 4;
    glGenBuffers(1, &r->pbo_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r->pbo_);
    glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound the last argument is an offset into it, so nullptr means its start,
    // and the call needn't wait for the pixels.
    glReadPixels(0, 0, r->width_, r->height_, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    r->fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // so the fence can pass without anyone waiting on it
    gfx::BindActiveFramebuffer();
    return r;
}

// Settles a request, or returns with it still pending if the fence hasn't passed and wait is
// false. An error already set skips the fence and the mapping.
void AsyncGPUReadback::Complete(AsyncGPUReadbackRequest& r, bool wait) {
    if (r.done_) return;
    // GL names die with their context, so after a change they are neither waited on nor deleted,
    // just forgotten.
    const bool live = r.pbo_ && r.generation_ == Graphics::ContextGeneration() && Graphics::DeviceAvailable();
    if (live && !r.error_) {
        auto fence = static_cast<GLsync>(r.fence_);
        // A timeout of 0 polls and returns at once. The flush bit makes sure the fence reaches the
        // device, without which an endless wait might not end.
        const GLenum st = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, wait ? GL_TIMEOUT_IGNORED : 0);
        if (st == GL_TIMEOUT_EXPIRED) return;  // not yet
        if (st == GL_WAIT_FAILED) r.error_ = true;
        const size_t bytes = static_cast<size_t>(r.width_) * r.height_ * 4;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, r.pbo_);
        const void* p =
            r.error_ ? nullptr
                     : glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
        if (p) {
            r.data_.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + bytes);
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        } else {
            r.error_ = true;
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    } else {
        r.error_ = true;
    }
    if (live) {
        if (r.fence_) glDeleteSync(static_cast<GLsync>(r.fence_));
        glDeleteBuffers(1, &r.pbo_);
    }
    r.fence_ = nullptr;
    r.pbo_ = 0;
    // Set ahead of the callback, so a callback that waits on this same request returns from
    // Complete at once instead of running it again.
    r.done_ = true;
    if (r.error_) r.data_.clear();
    // The callback may start new requests: it runs after this one is settled.
    if (auto cb = std::move(r.callback_)) cb(r);
}

void AsyncGPUReadback::Update(uint64_t frame) {
    currentFrame = frame;
    auto& pending = Pending();
    // Walk a snapshot: callbacks may add requests.
    auto snapshot = pending;
    // The snapshot's shared pointers also keep a request alive while its callback runs.
    for (auto& r : snapshot)
        if (r->frame_ < frame) Complete(*r, false);
    std::erase_if(pending, [](const auto& r) { return r->done_; });
}

// Requests started by callbacks during the wait aren't in the snapshot and stay pending.
void AsyncGPUReadback::WaitAllRequests() {
    auto snapshot = Pending();
    for (auto& r : snapshot) Complete(*r, true);
    std::erase_if(Pending(), [](const auto& r) { return r->done_; });
}

size_t AsyncGPUReadback::PendingCount() { return Pending().size(); }

void AsyncGPUReadback::FailPending() {
    auto snapshot = Pending();
    for (auto& r : snapshot) {
        // With the error set first, Complete doesn't wait or read, but it still deletes the GL
        // objects if their context is current.
        r->error_ = true;
        Complete(*r, false);
    }
    Pending().clear();
}

void AsyncGPUReadbackRequest::WaitForCompletion() {
    AsyncGPUReadback::Complete(*this, true);
    // Takes the settled request off the list now, so PendingCount is right before the next Update.
    std::erase_if(Pending(), [](const auto& r) { return r->done_; });
}

}  // namespace engine
