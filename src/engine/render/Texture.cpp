#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"

namespace engine {

namespace {

// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

GLint GlWrap(TextureWrapMode w) {
    switch (w) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

}  // namespace

void Texture::SetFilterMode(FilterMode f) {
    // No GL call here, so this works without a device; NativeHandle applies the change at the next
    // use.
    if (f != filter_) samplerDirty_ = true;
    filter_ = f;
}

void Texture::SetWrapMode(TextureWrapMode w) {
    if (w != wrap_) samplerDirty_ = true;
    wrap_ = w;
}

void Texture::ApplySampler(bool hasMips) {
    GLint minF = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only minification reads mip levels. Bilinear picks the nearest level, Trilinear blends two,
    // and without mips both come down to GL_LINEAR.
    if (hasMips)
        minF = filter_ == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
               : filter_ == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                 : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap_));
    samplerDirty_ = false;
}

Texture2D::Texture2D(int width, int height, bool mipChain) : Texture(std::max(width, 0), std::max(height, 0)) {
    mips_ = mipChain;
    Reinitialize(width, height);
}

Texture2D::Texture2D(ImageData image, bool mipChain) : Texture(image.width, image.height) {
    mips_ = mipChain;
    image_ = std::move(image);
    // Pads or trims the data to exactly four bytes per texel, the size the uploads read.
    image_.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    MarkDirty(0, 0, width_, height_);
}

Texture2D::~Texture2D() {
    // A name from an earlier generation is left alone, as the same number may now belong to
    // another texture.
    if (tex_ && generation_ == Graphics::ContextGeneration() && Graphics::DeviceAvailable()) glDeleteTextures(1, &tex_);
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path, bool mipChain) {
    auto img = ImageCodec::ReadPngFile(path);
    if (!img) return nullptr;
    return std::make_shared<Texture2D>(std::move(*img), mipChain);
}

std::shared_ptr<Texture2D> Texture2D::FromFileOnDemand(const std::string& path, bool mipChain, int bleedPasses,
                                                       int texelWidth, int texelHeight) {
    int w = 0, h = 0;
    if (!ImageCodec::ReadPngSize(path, w, h)) return nullptr;
    const int tw = texelWidth > 0 ? std::min(texelWidth, w) : w, th = texelHeight > 0 ? std::min(texelHeight, h) : h;
    auto tex = std::shared_ptr<Texture2D>(new Texture2D(OnDemand{}, tw, th, w, h, mipChain));
    // Decoded from the file when wanted, reduced to the texture's size.
    tex->reload_ = [path, w, h, tw, th, bleedPasses]() -> std::optional<ImageData> {
        auto img = ImageCodec::ReadPngFile(path);
        if (!img || img->width != w || img->height != h) return std::nullopt;  // gone or changed
        ImageData out = w == tw && h == th ? std::move(*img) : ImageCodec::Reduce(*img, tw, th);
        Bleed(out, bleedPasses);
        return out;
    };
    return tex;
}

Texture2D::Texture2D(OnDemand, int width, int height, int artWidth, int artHeight, bool mipChain)
    : Texture(width, height) {
    mips_ = mipChain;
    if (artWidth != width || artHeight != height) artWidth_ = artWidth, artHeight_ = artHeight;
    image_.width = width;
    image_.height = height;
    cpuReleased_ = true;  // read from the file when first wanted
    MarkDirty(0, 0, width_, height_);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& pngBytes) {
    auto img = ImageCodec::DecodePng(pngBytes);
    if (!img) return false;
    if (img->width != width_ || img->height != height_) allocated_ = false;
    width_ = img->width;
    height_ = img->height;
    artWidth_ = artHeight_ = 0;
    image_ = std::move(*img);
    reload_ = nullptr;  // new pixels of its own: kept
    cpuReleased_ = false;
    cpuCurrent_ = true;
    MarkDirty(0, 0, width_, height_);
    return true;
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    artWidth_ = artHeight_ = 0;
    image_.width = width_;
    image_.height = height_;
    image_.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    reload_ = nullptr;
    cpuReleased_ = false;
    allocated_ = false;
    cpuCurrent_ = true;
    MarkDirty(0, 0, width_, height_);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    EnsureCpuCopy();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = image_.At(x, y);
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

Color Texture2D::GetArtPixel(Vector2 art) const {
    const Vector2 size = ArtSize();
    if (size.x <= 0 || size.y <= 0) return Color::Clear();
    return GetPixel(static_cast<int>(std::floor(art.x * static_cast<float>(width_) / size.x)),
                    static_cast<int>(std::floor(art.y * static_cast<float>(height_) / size.y)));
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsureCpuCopy();
    reload_ = nullptr;  // pixels of its own now: kept
    uint8_t* p = image_.At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    MarkDirty(x, y, 1, 1);
}

void Texture2D::SetPixels(int x, int y, int w, int h, const uint8_t* rgba) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x1 <= x0 || y1 <= y0 || !rgba) return;
    EnsureCpuCopy();
    reload_ = nullptr;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
        std::copy_n(src, static_cast<size_t>(x1 - x0) * 4, image_.At(x0, row));
    }
    MarkDirty(x0, y0, x1 - x0, y1 - y0);
}

void Texture2D::MarkDirty(int x, int y, int w, int h) {
    Redraw::Mark();
    TouchContent();
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x), dirtyY0_ = std::min(dirtyY0_, y);
        dirtyX1_ = std::max(dirtyX1_, x + w), dirtyY1_ = std::max(dirtyY1_, y + h);
    }
}

void Texture2D::BleedTransparentEdges(int passes) {
    EnsureCpuCopy();
    Bleed(image_, passes);
    MarkDirty(0, 0, width_, height_);
}

void Texture2D::Bleed(ImageData& image, int passes) {
    const int w = image.width, h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) known[i] = image.rgba[static_cast<size_t>(i) * 4 + 3] > 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const uint8_t* p = image.At(nx, ny);
                        sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], ++n;
                    }
                if (n == 0) continue;
                uint8_t* p = image.At(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
                next[static_cast<size_t>(y) * w + x] = 1;
                changed = true;
            }
        known.swap(next);
        if (!changed) break;
    }
}

void Texture2D::ReleaseCpuCopyAfterUpload(std::function<std::optional<ImageData>()> reload) {
    reload_ = std::move(reload);
}

void Texture2D::EnsureCpuCopy() const {
    if (!cpuReleased_) return;
    cpuReleased_ = false;
    auto img = reload_ ? reload_() : std::nullopt;
    if (img && img->width == width_ && img->height == height_)
        image_ = std::move(*img);
    else
        image_.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);  // the source is gone: transparent
}

void Texture2D::Apply() { NativeHandle(); }

unsigned Texture2D::NativeHandle() {
    if (!Graphics::DeviceAvailable() || width_ == 0 || height_ == 0) return 0;
    if (generation_ != Graphics::ContextGeneration()) {
        tex_ = 0;  // the old context took it along
        allocated_ = false;
    }
    if (!tex_) {
        glGenTextures(1, &tex_);
        generation_ = Graphics::ContextGeneration();
        samplerDirty_ = true;
        cpuCurrent_ = true;
    }
    const bool dirty = dirtyX1_ > dirtyX0_ || !allocated_;
    if (!dirty && !samplerDirty_) return tex_;
    if (dirty) EnsureCpuCopy();
    glBindTexture(GL_TEXTURE_2D, tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!allocated_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.rgba.data());
        allocated_ = true;
    } else if (dirty) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_, GL_RGBA,
                        GL_UNSIGNED_BYTE, image_.At(dirtyX0_, dirtyY0_));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    if (dirty && mips_) glGenerateMipmap(GL_TEXTURE_2D);
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    ApplySampler(mips_);
    // On the device now: the file can give the pixels back if they are wanted again.
    if (dirty && reload_) {
        image_.rgba.clear();
        image_.rgba.shrink_to_fit();
        cpuReleased_ = true;
    }
    return tex_;
}

}  // namespace engine
