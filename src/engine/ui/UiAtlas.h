#pragma once
// One shared RGBA texture for everything the interface draws without a sprite
// of its own: glyphs of every font and size, a white block for plain colour,
// and generated shapes (rounded rectangles, circles, soft shadows). Sharing
// one texture lets text and plain panels batch into a single draw call.
//
// Regions are packed in shelves. When the atlas is full it doubles (regions
// keep their pixel positions, their uvs change: Generation() bumps); at the
// largest size it starts over (every region is gone: Epoch() bumps too).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture;

struct AtlasRegion {
    int x = 0, y = 0, w = 0, h = 0;
};

// What an Image draws: a rectangle of a texture with optional 9-slice borders.
struct SpriteFrame {
    // Held, not borrowed: the asset cache lets go of art once a scene ends,
    // and a frame must keep its picture alive for as long as it is shown.
    std::shared_ptr<const Texture> texture;  // nullptr: the UI atlas
    Rect uv{0, 0, 1, 1};                     // texture coordinates (textures only)
    Vector2 size{0, 0};                      // pixels
    Vector4 border{0, 0, 0, 0};              // 9-slice insets in pixels: left, bottom, right, top
    int atlasShape = -1;                     // a generated atlas shape (then uv comes from the atlas)

    bool IsSet() const { return texture != nullptr || atlasShape >= 0; }
    // Current texture coordinates (atlas shapes move when the atlas grows).
    Rect UvRect() const;
};

class UiAtlas {
public:
    static UiAtlas& Get();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows y0..y1 as RGBA8 (white with each texel's coverage as alpha), rows
    // bottom first (GL order), into `rgba`. Only coverage is kept: a quarter
    // of the bytes the texture has on the device.
    void RgbaRows(int y0, int y1, std::vector<uint8_t>& rgba) const;
    // Bumps whenever uvs of existing regions change.
    uint64_t Generation() const { return generation_; }
    // Bumps whenever existing regions are dropped.
    uint64_t Epoch() const { return epoch_; }

    // A free region of w x h pixels (plus a one-pixel gutter around it).
    std::optional<AtlasRegion> Allocate(int w, int h);
    // Writes coverage as white with that alpha; `rows` top first, `stride` bytes per row.
    void WriteAlpha(const AtlasRegion& r, const uint8_t* rows, int stride);
    Rect UvOf(const AtlasRegion& r) const;
    // The texture coordinate of a plain white texel.
    Vector2 WhiteUv() const;

    // Generated white shapes, 9-sliced so they stretch to any size.
    SpriteFrame RoundedRect(int radius);
    SpriteFrame Circle(int radius);
    // A soft rounded shadow: corner radius plus blur width, both in pixels.
    SpriteFrame Shadow(int radius, int blur);
    AtlasRegion ShapeRegion(int shape);

    // Rows changed since the last call (the renderer uploads them); false if none.
    bool TakeDirtyRows(int& y0, int& y1);
    // Back to an empty atlas (tests).
    void Reset();

private:
    UiAtlas();
    void Clear(int w, int h);
    bool Grow();
    struct Shape {
        int kind, radius, blur;
        std::optional<AtlasRegion> region;
        uint64_t epoch;
    };
    int ShapeId(int kind, int radius, int blur);
    void Rasterise(Shape& s);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> alpha_;  // one byte a texel, rows bottom first
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    AtlasRegion white_;
    uint64_t generation_ = 1, epoch_ = 1;
    int dirtyY0_ = 0, dirtyY1_ = -1;
    std::vector<Shape> shapes_;
};

}  // namespace engine
