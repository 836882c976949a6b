#pragma once
// A TrueType font (stb_truetype). Layout works in font units scaled to the
// text's size, so it does not change with the window; glyphs are rasterised
// into the shared UiAtlas at the screen pixel size they are drawn at, once per
// (glyph, pixel size, outline width).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiAtlas.h"

namespace engine {

struct GlyphBitmap {
    bool valid = false;  // false: nothing to draw (space, missing glyph, atlas refused)
    AtlasRegion region;
    // Box relative to the pen position on the baseline, in pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Font {
public:
    // Loads a .ttf file; nullptr when it cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans and DejaVu Sans Bold from the asset folder (loaded once).
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    const std::string& Name() const { return name_; }
    // Vertical metrics for a size (em height) in the caller's units.
    float Ascent(float size) const { return ascent_ * EmScale(size); }
    float Descent(float size) const { return descent_ * EmScale(size); }  // negative
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * EmScale(size); }

    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    // The glyph rasterised at `pixelSize` (em pixels), grown by `outline` pixels when > 0.
    const GlyphBitmap& Raster(int glyph, int pixelSize, int outline = 0);

private:
    Font() = default;
    float EmScale(float size) const { return unitsToEm_ * size; }

    std::string name_;
    std::vector<unsigned char> data_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo
    float unitsToEm_ = 0;         // 1 / units per em
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint64_t, GlyphBitmap> cache_;
    mutable std::unordered_map<char32_t, int> glyphIndex_;
    uint64_t cacheEpoch_ = 0;
};

}  // namespace engine
