#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/storage/Paths.h"

namespace engine {

namespace {
stbtt_fontinfo* Info(const std::shared_ptr<void>& p) { return static_cast<stbtt_fontinfo*>(p.get()); }

std::string FontPath(const char* file) { return Paths::Join(Paths::Join(Paths::AssetRoot(), "fonts"), file); }

// Grows coverage by `r` pixels with a soft last pixel: the outline glyph.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& src, int w, int h, int r, int& ow, int& oh) {
    ow = w + 2 * r;
    oh = h + 2 * r;
    std::vector<uint8_t> out(static_cast<size_t>(ow) * oh, 0);
    // One pixel beyond r, to reach the soft edge. With r = 2 an offset at distance 2 weighs 1, (2,
    // 1) at 2.24 weighs about 0.76, and distance 3 weighs 0 and is dropped.
    const int reach = r + 1;
    std::vector<std::pair<int, int>> offsets;
    std::vector<float> weights;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float wgt = Clamp01(r + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (wgt <= 0) continue;
            offsets.emplace_back(dx, dy);
            weights.push_back(wgt);
        }
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float best = 0;
            for (size_t k = 0; k < offsets.size(); ++k) {
                // Output pixel (r, r) lies over source pixel (0, 0), hence the shift by r. The
                // brightest weighted neighbour wins; a sum would thicken overlapping strokes.
                const int sx = x - r + offsets[k].first, sy = y - r + offsets[k].second;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                best = std::max(best, src[static_cast<size_t>(sy) * w + sx] * weights[k]);
                if (best >= 255) break;
            }
            out[static_cast<size_t>(y) * ow + x] = static_cast<uint8_t>(std::min(255.0f, best + 0.5f));
        }
    return out;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // Read at its size: the font keeps the whole file, and a vector grown as
    // bytes arrive would hold up to twice that.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    std::shared_ptr<Font> f(new Font());
    f->data_.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(f->data_.data()), size)) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0) return nullptr;
    auto info = std::make_shared<stbtt_fontinfo>();
    if (!stbtt_InitFont(info.get(), f->data_.data(), offset)) return nullptr;
    f->info_ = info;
    f->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(info.get(), 1.0f);
    stbtt_GetFontVMetrics(info.get(), &f->ascent_, &f->descent_, &f->lineGap_);
    const auto slash = path.find_last_of('/');
    f->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    return f;
}

// The static also remembers a failed load: nullptr then stays the answer for the whole run.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> f = Load(FontPath("DejaVuSans.ttf"));
    return f;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> f = Load(FontPath("DejaVuSans-Bold.ttf"));
    return f ? f : Default();
}

// A character the font lacks gives glyph 0, which is cached like the others.
int Font::GlyphIndex(char32_t cp) const {
    auto it = glyphIndex_.find(cp);
    if (it != glyphIndex_.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(Info(info_), static_cast<int>(cp));
    glyphIndex_.emplace(cp, g);
    return g;
}

float Font::Advance(int glyph, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(Info(info_), glyph, &adv, &lsb);
    return adv * EmScale(size);
}

float Font::Kerning(int left, int right, float size) const {
    return stbtt_GetGlyphKernAdvance(Info(info_), left, right) * EmScale(size);
}

// The returned reference points into cache_ and dies when a later call clears it for a new epoch,
// so copy what must outlast the next Raster.
const GlyphBitmap& Font::Raster(int glyph, int pixelSize, int outline) {
    UiAtlas& atlas = UiAtlas::Get();
    if (cacheEpoch_ != atlas.Epoch()) {
        cache_.clear();
        cacheEpoch_ = atlas.Epoch();
    }
    // The clamps keep the key's fields apart: the size needs 11 of the 12 bits from bit 20, and
    // the outline starts at bit 32.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    const uint64_t key = static_cast<uint64_t>(glyph & 0xFFFFF) | (static_cast<uint64_t>(pixelSize) << 20) |
                         (static_cast<uint64_t>(outline) << 32);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;

    GlyphBitmap g;
    stbtt_fontinfo* info = Info(info_);
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &ix0, &iy0, &ix1, &iy1);
    int w = ix1 - ix0, h = iy1 - iy0;
    if (w > 0 && h > 0) {
        std::vector<uint8_t> bmp(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(info, bmp.data(), w, h, w, scale, scale, glyph);
        // The sizes go in by value and come back through references, so w and h can serve as both.
        if (outline > 0) bmp = Dilate(bmp, w, h, outline, w, h);
        if (auto r = atlas.Allocate(w, h)) {
            // The atlas may have started over while making room: drop what we knew.
            if (cacheEpoch_ != atlas.Epoch()) {
                cache_.clear();
                cacheEpoch_ = atlas.Epoch();
            }
            atlas.WriteAlpha(*r, bmp.data(), w);
            g.valid = true;
            g.region = *r;
            // stb's box has y down and the glyph's has y up, so top and bottom swap and change
            // sign. For iy0 = -14, iy1 = 3 and outline 2, y0 is -5 and y1 is 16.
            g.x0 = static_cast<float>(ix0 - outline);
            g.x1 = static_cast<float>(ix1 + outline);
            g.y0 = static_cast<float>(-iy1 - outline);
            g.y1 = static_cast<float>(-iy0 + outline);
        }
    }
    // Blank glyphs and refused allocations are stored too, as invalid, and are not tried again
    // until the epoch changes.
    return cache_.emplace(key, g).first->second;
}

}  // namespace engine
