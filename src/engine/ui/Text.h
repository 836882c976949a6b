#pragma once
// A label: TrueType text with size, colour, alignment, wrapping, an optional
// outline and drop shadow, best fit, and the rich tags <b>, <i>, <size=N> and
// <color=...>. Tagged colours keep the text's alpha, so fading a text fades
// all of it. Glyphs are rasterised at the screen size they are drawn at.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& t);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    // Sets the regular face; `bold` is used for bold styles (the regular face when null).
    void SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold = nullptr);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode HorizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);

    // An outline of `width` canvas units around every glyph (0: none).
    void SetOutline(Color color, float width);
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    // A copy of the glyphs under the text, moved by `offset` canvas units (alpha 0: none).
    void SetShadow(Color color, Vector2 offset);
    // Shrinks the size (down to `minSize`) until the text fits its rectangle.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 0);
    bool BestFit() const { return bestFit_; }
    // The size used by the last layout (differs from FontSize() under best fit).
    float AppliedSize() const { return appliedSize_; }

    // Size the text takes without wrapping, or wrapped at `width` when > 0.
    Vector2 PreferredSize() const override { return Measure(0); }
    Vector2 Measure(float width) const;
    // The last layout, in the rectangle's local space.
    const TextLayout& Layout();
    // Local position of the caret before character `index` (index = count: after the last), on the baseline,
    // with the line height.
    Vector2 CaretPosition(int index, float* lineHeight = nullptr);

protected:
    void OnColorChanged() override { layoutValid_ = false; }
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float scale) override;
    bool DependsOnScale() const override { return true; }

private:
    // A setting changed: lay out and rebuild on the next draw.
    void Changed(bool changed);
    TextLayoutSettings Settings() const;
    std::vector<RichRun> Runs(float size) const;
    void EmitGlyphs(UiMesh& mesh, float scale, int outlinePx, Vector2 offset, const Color* override) const;

    std::string text_;
    std::shared_ptr<Font> font_, boldFont_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Overflow;
    float lineSpacing_ = 1;
    bool richText_ = true;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    Color shadowColor_ = Color::Clear();
    Vector2 shadowOffset_{0, 0};
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 0;
    float appliedSize_ = 40;
    TextLayout layout_;
    Rect layoutRect_;
    bool layoutValid_ = false;
};

}  // namespace engine
