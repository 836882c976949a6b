#pragma once
// Lays rich-text runs out in a rectangle: word wrapping (a word longer than a
// line breaks between letters), explicit line breaks, line heights from the
// largest size on each line, horizontal and vertical alignment, and optional
// truncation of lines that do not fit. Pure: no atlas, no GL.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;  // for <b> and bold styles; the regular font when unset
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = false;  // drop lines below the rectangle
    float lineSpacing = 1;  // multiplies line heights
    RichStyle baseStyle;    // metrics of empty lines (and of an empty text)
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    int glyph = 0;
    Font* font = nullptr;
    RichStyle style;
    Vector2 pen;  // on the baseline, in the rectangle's space
    float advance = 0;
    int charIndex = 0;  // into the concatenated runs
};

struct TextLine {
    int first = 0, end = 0;  // character range [first, end)
    float top = 0;           // in the rectangle's space
    float baseline = 0;
    float height = 0;
    float x = 0;      // left of the first character
    float width = 0;  // without trailing spaces
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // every visible character (spaces included), in order
    std::vector<TextLine> lines;
    Vector2 extent{0, 0};  // width of the widest line, height of all lines
    int charCount = 0;
};

TextLayout LayoutText(const std::vector<RichRun>& runs, const TextLayoutSettings& settings, const Rect& rect);

}  // namespace engine
