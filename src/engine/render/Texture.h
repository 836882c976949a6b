#pragma once
// Textures: the common base, and Texture2D (pixels kept on the CPU, uploaded
// when first used and again after they change). Rows are bottom first; see
// ImageCodec.h for the orientation rule.
#include <atomic>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/ImageCodec.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Object {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 TexelSize() const { return {1.0f / std::max(width_, 1), 1.0f / std::max(height_, 1)}; }
    // The picture's size in its own pixels: the file's, also when the texture
    // holds it at fewer texels (art decoded for a smaller screen). Sprites
    // measure their rects in these pixels.
    Vector2 ArtSize() const {
        return artWidth_ > 0 ? Vector2(static_cast<float>(artWidth_), static_cast<float>(artHeight_))
                             : Vector2(static_cast<float>(width_), static_cast<float>(height_));
    }
    FilterMode GetFilterMode() const { return filter_; }
    void SetFilterMode(FilterMode f);
    TextureWrapMode GetWrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode w);
    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // The GL texture, uploaded or created first if needed; 0 without a device.
    virtual unsigned NativeHandle() = 0;

    // Changes whenever the texels may have changed (written on the CPU, drawn
    // into, copied to): what shows this texture must be drawn again.
    uint64_t ContentVersion() const { return contentVersion_; }
    void TouchContent() { contentVersion_ = ++contentCounter_; }

    ~Texture() override { --liveCount_; }
    // Textures alive now (every kind), for memory reports.
    static int LiveCount() { return liveCount_; }

protected:
    Texture(int w, int h) : width_(w), height_(h) { ++liveCount_; }
    // Applies filter and wrap to the texture bound to GL_TEXTURE_2D.
    void ApplySampler(bool hasMips);
    int width_ = 0, height_ = 0;
    int artWidth_ = 0, artHeight_ = 0;  // 0: the texel size
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    bool samplerDirty_ = true;
    std::string name_;

private:
    static inline int liveCount_ = 0;
    static inline std::atomic<uint64_t> contentCounter_{0};
    uint64_t contentVersion_ = ++contentCounter_;
};

class Texture2D : public Texture {
public:
    // Transparent black pixels.
    Texture2D(int width, int height, bool mipChain = false);
    explicit Texture2D(ImageData image, bool mipChain = false);
    ~Texture2D() override;
    // Decoded from a PNG file; nullptr when it cannot be read.
    static std::shared_ptr<Texture2D> FromFile(const std::string& path, bool mipChain = false);
    // Art kept in a PNG file. Only its size is read now; the pixels are decoded
    // when first wanted (the first upload, a pixel query), edges bled by
    // `bleedPasses`, and dropped again once on the device, so art that is
    // loaded but never shown costs no memory. Held at texelWidth x
    // texelHeight when that is smaller than the file (area-averaged; 0 or
    // larger: the file's size). nullptr when the file holds no readable image.
    static std::shared_ptr<Texture2D> FromFileOnDemand(const std::string& path, bool mipChain, int bleedPasses,
                                                       int texelWidth = 0, int texelHeight = 0);

    // Replaces the pixels with the decoded PNG (the texture takes its size); false leaves it unchanged.
    bool LoadImage(const std::vector<uint8_t>& pngBytes);
    // Resizes; the pixels become transparent black.
    void Reinitialize(int width, int height);

    Color GetPixel(int x, int y) const;
    // The texel under a point measured in art pixels (see ArtSize()).
    Color GetArtPixel(Vector2 art) const;
    void SetPixel(int x, int y, const Color& c);
    // Writes a w x h block of RGBA8 (rows bottom first) at (x, y); clipped to the texture.
    void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
    // The CPU copy. After a device-side write into this texture (CopyTexture) it is stale.
    const ImageData& GetImage() const {
        EnsureCpuCopy();
        return image_;
    }
    // The CPU copy is dropped once it is on the device and made again by
    // `reload` if it is wanted later (a pixel query, a new context): the same
    // pixels at this size (nullopt or another size: transparent). Writing
    // pixels afterwards keeps them again.
    void ReleaseCpuCopyAfterUpload(std::function<std::optional<ImageData>()> reload);
    // Bytes of pixels held on the CPU now.
    size_t CpuBytes() const { return image_.rgba.size(); }
    bool CpuCopyCurrent() const { return cpuCurrent_; }
    bool HasMipChain() const { return mips_; }
    // Fills the colour of fully transparent texels from their opaque neighbours,
    // so bilinear filtering does not darken the edges of cut-out art.
    void BleedTransparentEdges(int passes = 4);

    // Uploads pending pixel changes now (otherwise done at the next use).
    void Apply();
    unsigned NativeHandle() override;
    // Engine use: a device-side write made the CPU copy stale.
    void MarkGpuWritten() {
        cpuCurrent_ = false;
        TouchContent();
    }

private:
    struct OnDemand {};
    Texture2D(OnDemand, int width, int height, int artWidth, int artHeight, bool mipChain);
    void MarkDirty(int x, int y, int w, int h);
    void EnsureCpuCopy() const;
    static void Bleed(ImageData& image, int passes);
    mutable ImageData image_;
    std::function<std::optional<ImageData>()> reload_;  // set: the CPU copy may be dropped after upload
    mutable bool cpuReleased_ = false;
    bool mips_ = false;
    bool cpuCurrent_ = true;
    unsigned tex_ = 0;
    uint64_t generation_ = 0;
    bool allocated_ = false;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // pending upload region, empty when x1 <= x0
};

}  // namespace engine
