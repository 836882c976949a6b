/*
 * Turns a string and its style settings into placed glyphs and then into textured quads. Runs
 * parses the text into styled pieces, Layout places them and caches the result, and OnPopulateMesh
 * emits the glyphs up to three times, as shadow, outline and face. The cached layout holds until a
 * setting that affects it or the rectangle changes. Setters that only affect the drawing leave it
 * valid and just ask for a new mesh.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kItalicSlant = 0.2f;
}

Text::Text() : font_(Font::Default()), boldFont_(Font::DefaultBold()) {}

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    layoutValid_ = false;
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold) {
    font_ = std::move(regular);
    // Must follow the line above: without a bold face this shares the regular one just stored in
    // font_, as `regular` has been moved from.
    boldFont_ = bold ? std::move(bold) : font_;
    layoutValid_ = false;
    SetVerticesDirty();
}

namespace {
// Assigns and reports whether anything changed.
template <typename T>
bool Assign(T& field, const T& v) {
    // Setting an equal value reports no change, which spares a new layout and mesh.
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

void Text::SetFontSize(int v) { Changed(Assign(fontSize_, v)); }
void Text::SetFontStyle(FontStyle v) { Changed(Assign(fontStyle_, v)); }
void Text::SetAlignment(TextAnchor v) { Changed(Assign(alignment_, v)); }
void Text::SetHorizontalOverflow(HorizontalWrapMode v) { Changed(Assign(hOverflow_, v)); }
void Text::SetVerticalOverflow(VerticalWrapMode v) { Changed(Assign(vOverflow_, v)); }
void Text::SetLineSpacing(float v) { Changed(Assign(lineSpacing_, v)); }
void Text::SetSupportRichText(bool v) { Changed(Assign(richText_, v)); }

void Text::Changed(bool changed) {
    if (!changed) return;
    layoutValid_ = false;
    SetVerticesDirty();
}

void Text::SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0.0f, width);
    // The layout stays valid, because outline and shadow reuse the same glyph positions.
    SetVerticesDirty();
}

void Text::SetShadow(Color color, Vector2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    SetVerticesDirty();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    // Keeps the bisection in Layout from trying a size of zero or less. A maxSize of 0 or less
    // means the font size is the upper limit.
    minSize_ = std::max(1, minSize);
    maxSize_ = maxSize;
    layoutValid_ = false;
    SetVerticesDirty();
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    s.font = font_;
    s.boldFont = boldFont_;
    s.alignment = alignment_;
    s.wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = vOverflow_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    s.baseStyle.size = static_cast<float>(fontSize_);
    s.baseStyle.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    return s;
}

std::vector<RichRun> Text::Runs(float size) const {
    RichStyle base;
    base.size = size;
    // Parsed as opaque, because the loop below multiplies the text's alpha into each run. Untagged
    // runs would otherwise be faded twice.
    base.color = GetColor().WithAlpha(1);
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    auto runs = ParseRichText(text_, base, richText_);
    const float k = fontSize_ > 0 ? size / static_cast<float>(fontSize_) : 1.0f;
    for (RichRun& r : runs) {
        r.style.color.a *= GetColor().a;
        // <size=N> scales with best fit too.
        if (k != 1.0f && r.style.size != size) r.style.size *= k;
    }
    return runs;
}

Vector2 Text::Measure(float width) const {
    TextLayoutSettings s = Settings();
    // The width alone decides about wrapping here, whatever the overflow mode. The size is the set
    // font size, not the best fit one.
    s.wrap = width > 0;
    s.truncate = false;
    const Rect r{0, 0, width > 0 ? width : 1e6f, 1e6f};
    return LayoutText(Runs(static_cast<float>(fontSize_)), s, r).extent;
}

const TextLayout& Text::Layout() {
    const RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect{};
    // The rectangle is part of the cache key, so a resize causes a new layout without any setter
    // being called.
    if (layoutValid_ && rect == layoutRect_) return layout_;
    TextLayoutSettings s = Settings();
    float size = static_cast<float>(fontSize_);
    if (bestFit_) {
        // The largest whole size that fits, by bisection.
        TextLayoutSettings probe = s;
        // A truncated layout could hide the very overflow that this search looks for.
        probe.truncate = false;
        int lo = std::min(minSize_, fontSize_), hi = maxSize_ > 0 ? maxSize_ : fontSize_;
        auto fits = [&](int sz) {
            probe.baseStyle.size = static_cast<float>(sz);
            const TextLayout l = LayoutText(Runs(static_cast<float>(sz)), probe, rect);
            // Wrapped text is judged by height only, as its lines already break at the width. The
            // half unit absorbs rounding.
            return l.extent.y <= rect.height + 0.5f && (probe.wrap || l.extent.x <= rect.width + 0.5f);
        };
        // If no size fits, the smallest one is used even though it overflows.
        int best = lo;
        while (lo <= hi) {
            // For sizes 10 to 40 the first try is 25; if it fits, 33 comes next, otherwise 17. The
            // 31 sizes need at most five layouts.
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
        s.baseStyle.size = size;
    }
    appliedSize_ = size;
    layout_ = LayoutText(Runs(size), s, rect);
    layoutRect_ = rect;
    layoutValid_ = true;
    return layout_;
}

Vector2 Text::CaretPosition(int index, float* lineHeight) {
    const TextLayout& l = Layout();
    // Starts with the last line's height, for a caret after all glyphs; the loop replaces it when
    // a glyph is found.
    if (lineHeight) *lineHeight = l.lines.empty() ? static_cast<float>(fontSize_) : l.lines.back().height;
    for (const PlacedGlyph& g : l.glyphs)
        if (g.charIndex >= index) {
            for (const TextLine& line : l.lines)
                if (g.charIndex >= line.first && g.charIndex < line.end && lineHeight) *lineHeight = line.height;
            return g.pen;
        }
    if (l.lines.empty()) return {0, 0};
    const TextLine& last = l.lines.back();
    // Past the last glyph, the caret follows it only if it lies on the last line. After a trailing
    // line break that line has no glyphs, and the caret goes to its start.
    if (!l.glyphs.empty() && l.glyphs.back().charIndex >= last.first) {
        const PlacedGlyph& g = l.glyphs.back();
        return {g.pen.x + g.advance, g.pen.y};
    }
    return {last.x, last.baseline};
}

// Reads layout_ as it stands, so Layout() must have run first. A non-null `override` replaces the
// colours of all runs.
void Text::EmitGlyphs(UiMesh& mesh, float scale, int outlinePx, Vector2 offset, const Color* override) const {
    UiAtlas& atlas = UiAtlas::Get();
    for (const PlacedGlyph& g : layout_.glyphs) {
        if (g.codepoint == ' ' || g.codepoint == '\t') continue;
        const int px = std::max(1, static_cast<int>(std::lround(g.style.size * scale)));
        // Taken from the rounded pixel size rather than from `scale`: size 15 at scale 1.5
        // rasterises at 23 pixels, and dividing by 23 / 15 brings the quad back to its exact size.
        const float k = px / g.style.size;  // pixels per canvas unit
        const GlyphBitmap& b = g.font->Raster(g.glyph, px, outlinePx);
        if (!b.valid) continue;
        const Vector2 o = g.pen + offset;
        const float x0 = o.x + b.x0 / k, x1 = o.x + b.x1 / k, y0 = o.y + b.y0 / k, y1 = o.y + b.y1 / k;
        const float slant = g.style.italic ? kItalicSlant : 0;
        // Italics are made by shearing around the baseline: a corner 30 units above it moves 6 to
        // the right, one below it moves left. The corner order must match that of the texture
        // coordinates below.
        const Vector2 p[4] = {{x0 + (y0 - o.y) * slant, y0},
                              {x0 + (y1 - o.y) * slant, y1},
                              {x1 + (y1 - o.y) * slant, y1},
                              {x1 + (y0 - o.y) * slant, y0}};
        const Rect uv = atlas.UvOf(b.region);
        const Vector2 t[4] = {
            {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
        mesh.AddQuad(p, t, override ? *override : g.style.color);
    }
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect&, float scale) {
    // Brings layout_ up to date for the EmitGlyphs calls below.
    Layout();
    if (scale <= 0) scale = 1;
    const float alpha = GetColor().a;
    // A thin outline keeps at least one pixel: width 0.2 at scale 1 would otherwise round to 0 and
    // vanish.
    const int outlinePx = outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale))) : 0;
    if (shadowColor_.a > 0) {
        const Color c = shadowColor_.WithAlpha(shadowColor_.a * alpha);
        // Drawn with the outline's thickness, so the shadow matches the outlined shape. Shadow and
        // outline are added before the face so that it covers them.
        EmitGlyphs(mesh, scale, outlinePx, shadowOffset_, &c);
    }
    if (outlinePx > 0) {
        const Color c = outlineColor_.WithAlpha(outlineColor_.a * alpha);
        EmitGlyphs(mesh, scale, outlinePx, {0, 0}, &c);
    }
    // No override here: the runs carry their own colours, with the text's alpha already multiplied
    // in.
    EmitGlyphs(mesh, scale, 0, {0, 0}, nullptr);
}

}  // namespace engine
