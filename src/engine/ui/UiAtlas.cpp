#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kStartSize = 1024;
constexpr int kMaxSize = 2048;
constexpr int kWhiteSize = 4;
enum ShapeKind { kRounded = 0, kShadow = 1 };

// Signed distance from p to a rounded box of half extents `half` and corner radius r, centred at 0.
float RoundedBoxDistance(Vector2 p, Vector2 half, float r) {
    const Vector2 q = glm::abs(p) - (half - Vector2(r));
    // For half (10, 10), r 4 and p (10, 0), q is (4, -6), so the result is 4 + 0 - 4 = 0, right on
    // the edge; inside it is negative.
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
}  // namespace

Rect SpriteFrame::UvRect() const {
    if (atlasShape >= 0) return UiAtlas::Get().UvOf(UiAtlas::Get().ShapeRegion(atlasShape));
    return uv;
}

UiAtlas& UiAtlas::Get() {
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas() { Clear(kStartSize, kStartSize); }

void UiAtlas::Clear(int w, int h) {
    width_ = w;
    height_ = h;
    alpha_.assign(static_cast<size_t>(w) * h, 0);
    shelfX_ = shelfY_ = shelfH_ = 0;
    dirtyY0_ = 0;
    dirtyY1_ = h - 1;
    white_ = *Allocate(kWhiteSize, kWhiteSize);
    std::vector<uint8_t> full(kWhiteSize * kWhiteSize, 255);
    WriteAlpha(white_, full.data(), kWhiteSize);
}

void UiAtlas::Reset() {
    Clear(kStartSize, kStartSize);
    ++generation_;
    ++epoch_;
}

bool UiAtlas::Grow() {
    if (width_ >= kMaxSize) return false;
    const int w = width_ * 2, h = height_ * 2;
    std::vector<uint8_t> bigger(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&bigger[static_cast<size_t>(y) * w], &alpha_[static_cast<size_t>(y) * width_],
                    static_cast<size_t>(width_));
    alpha_ = std::move(bigger);
    width_ = w;
    height_ = h;
    dirtyY0_ = 0;
    dirtyY1_ = h - 1;
    ++generation_;
    return true;
}

std::optional<AtlasRegion> UiAtlas::Allocate(int w, int h) {
    // One pixel of gutter on each side: a 10 by 10 request takes 12 by 12, and the region starts
    // one pixel in.
    const int gw = w + 2, gh = h + 2;
    if (gw > kMaxSize || gh > kMaxSize) return std::nullopt;
    // Four attempts cover the longest path: grow, start over, grow again, then place.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (shelfX_ + gw > width_) {
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        if (shelfY_ + gh <= height_ && gw <= width_) {
            AtlasRegion r{shelfX_ + 1, shelfY_ + 1, w, h};
            shelfX_ += gw;
            shelfH_ = std::max(shelfH_, gh);
            return r;
        }
        if (!Grow()) {
            // Full at the largest size: start over; every owner re-rasterises.
            Reset();
        }
    }
    return std::nullopt;
}

void UiAtlas::WriteAlpha(const AtlasRegion& r, const uint8_t* rows, int stride) {
    for (int i = 0; i < r.h; ++i) {
        const int y = r.y + r.h - 1 - i;  // top row first in, GL rows bottom first
        std::memcpy(&alpha_[static_cast<size_t>(y) * width_ + r.x], rows + static_cast<size_t>(i) * stride,
                    static_cast<size_t>(r.w));
    }
    dirtyY0_ = std::min(dirtyY0_, r.y);
    dirtyY1_ = std::max(dirtyY1_, r.y + r.h - 1);
}

void UiAtlas::RgbaRows(int y0, int y1, std::vector<uint8_t>& rgba) const {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_ - 1);
    const size_t first = static_cast<size_t>(y0) * width_,
                 count = y1 >= y0 ? static_cast<size_t>(y1 - y0 + 1) * width_ : 0;
    // Transparent white, so filtering at glyph edges never darkens towards black.
    rgba.assign(count * 4, 255);
    for (size_t i = 0; i < count; ++i) rgba[i * 4 + 3] = alpha_[first + i];
}

bool UiAtlas::TakeDirtyRows(int& y0, int& y1) {
    if (dirtyY1_ < dirtyY0_) return false;
    // One extra row on either side takes in the gutters: writes to rows 10 to 12 report 9 to 13.
    y0 = std::max(0, dirtyY0_ - 1);
    y1 = std::min(height_ - 1, dirtyY1_ + 1);
    // An inverted range means nothing is dirty and lets the next min and max start fresh.
    dirtyY0_ = height_;
    dirtyY1_ = -1;
    return true;
}

Rect UiAtlas::UvOf(const AtlasRegion& r) const {
    return {static_cast<float>(r.x) / width_, static_cast<float>(r.y) / height_, static_cast<float>(r.w) / width_,
            static_cast<float>(r.h) / height_};
}

Vector2 UiAtlas::WhiteUv() const {
    return {(white_.x + white_.w * 0.5f) / width_, (white_.y + white_.h * 0.5f) / height_};
}

int UiAtlas::ShapeId(int kind, int radius, int blur) {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].kind == kind && shapes_[i].radius == radius && shapes_[i].blur == blur)
            return static_cast<int>(i);
    // No pixels yet. Ids are indices, so entries must not be removed or reordered.
    shapes_.push_back({kind, radius, blur, std::nullopt, 0});
    return static_cast<int>(shapes_.size() - 1);
}

void UiAtlas::Rasterise(Shape& s) {
    const int pad = s.kind == kShadow ? s.blur : 0;
    const int size = 2 * (s.radius + pad) + 2;
    s.region = Allocate(size, size);
    // Read after Allocate, which may itself start over and bump the epoch; a value taken earlier
    // would make the new region look stale.
    s.epoch = epoch_;
    if (!s.region) return;
    std::vector<uint8_t> a(static_cast<size_t>(size) * size);
    const Vector2 half(size * 0.5f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p = Vector2(x + 0.5f, y + 0.5f) - half;
            float cov;
            if (s.kind == kShadow) {
                const float d = RoundedBoxDistance(p, half - Vector2(static_cast<float>(pad)), s.radius);
                // Full until 0.35 of the blur inside the edge, then fading to nothing a full blur
                // outside it.
                cov = 1.0f - SmoothStep(-pad * 0.35f, static_cast<float>(pad), d);
            } else {
                // Coverage ramps over one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives
                // 0.
                cov = Clamp01(0.5f - RoundedBoxDistance(p, half, static_cast<float>(s.radius)));
            }
            a[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(std::lround(cov * 255));
        }
    WriteAlpha(*s.region, a.data(), size);
}

AtlasRegion UiAtlas::ShapeRegion(int shape) {
    if (shape < 0 || shape >= static_cast<int>(shapes_.size())) return white_;
    Shape& s = shapes_[static_cast<size_t>(shape)];
    if (!s.region || s.epoch != epoch_) Rasterise(s);
    // When no space could be had, the shape shows as the white block and is tried again on the
    // next call.
    return s.region ? *s.region : white_;
}

SpriteFrame UiAtlas::RoundedRect(int radius) {
    radius = std::max(1, radius);
    SpriteFrame f;
    f.atlasShape = ShapeId(kRounded, radius, 0);
    ShapeRegion(f.atlasShape);
    // Must match the size in Rasterise: radius 8 gives 18, with 8-pixel borders and 2 pixels left
    // to stretch.
    const float size = 2.0f * radius + 2;
    f.size = {size, size};
    const float b = static_cast<float>(radius);
    f.border = {b, b, b, b};
    return f;
}

SpriteFrame UiAtlas::Circle(int radius) { return RoundedRect(radius); }

SpriteFrame UiAtlas::Shadow(int radius, int blur) {
    radius = std::max(1, radius);
    blur = std::max(1, blur);
    SpriteFrame f;
    f.atlasShape = ShapeId(kShadow, radius, blur);
    ShapeRegion(f.atlasShape);
    const float size = 2.0f * (radius + blur) + 2;
    f.size = {size, size};
    const float b = static_cast<float>(radius + blur);
    f.border = {b, b, b, b};
    return f;
}

}  // namespace engine
