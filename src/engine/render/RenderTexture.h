#pragma once
// An off-screen colour target (FBO with an RGBA8 texture, optional depth).
// Create allocates it on the device, Release frees it, IsCreated tells which.
// On a platform without GL (logic tests) Create still succeeds and device work
// on the target does nothing.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

// ARGB32 is 8 bits per channel colour, stored as GL RGBA8.
enum class RenderTextureFormat { ARGB32, Default = ARGB32 };

class RenderTexture : public Texture {
public:
    // depth: 0 for no depth buffer, else bits (16 or 24).
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    bool Create();
    void Release();
    bool IsCreated() const;
    int Depth() const { return depth_; }
    RenderTextureFormat Format() const { return format_; }

    unsigned NativeHandle() override;
    // The framebuffer object, creating the target first if needed; 0 without a device.
    unsigned Framebuffer();

    // The active target (nullptr: the screen); setting it creates the target if needed.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* rt);

    // Pooled targets for short-lived work; hand them back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    // Engine use: frees pooled targets unused for a few frames.
    static void PurgeTemporaries(uint64_t frame);

private:
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    unsigned tex_ = 0, fbo_ = 0, depthRb_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
