/*
 * Turns styled runs into positioned glyphs: the runs are flattened into one array of measured
 * characters, which is then cut into index ranges, one per line. LayoutText stacks the ranges
 * downwards from zero, and once the total height is known a last pass aligns the lines and flips
 * them into the rectangle's upward y axis. Ranges, glyph indices and the character count refer to
 * the flattened array, which holds no carriage returns.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {
// One measured character. The style pointer refers into the caller's runs, so these entries must
// not outlive the call.
struct Ch {
    char32_t cp;
    const RichStyle* style;
    Font* font;
    int glyph;
    float adv;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Greedy breaking into character ranges [first, end).
std::vector<std::pair<int, int>> BreakLines(const std::vector<Ch>& chars, bool wrap, float maxWidth) {
    std::vector<std::pair<int, int>> ranges;
    const int n = static_cast<int>(chars.size());
    int start = 0, lastSpace = -1;
    float w = 0;
    for (int i = 0; i < n; ++i) {
        const Ch& c = chars[static_cast<size_t>(i)];
        if (c.cp == '\n') {
            ranges.emplace_back(start, i + 1);
            start = i + 1;
            w = 0;
            lastSpace = -1;
            continue;
        }
        const bool space = IsSpace(c.cp);
        // A space never triggers a break, so it may hang past the edge, and i > start keeps at
        // least one character on a line however narrow the width. With width 30 and advances of
        // 10, "ab cd" breaks at c (40 > 30) into [0, 3) and [3, 5).
        if (wrap && !space && i > start && w + c.adv > maxWidth + 0.01f) {
            if (lastSpace >= start) {
                ranges.emplace_back(start, lastSpace + 1);
                start = lastSpace + 1;
                w = 0;
                for (int k = start; k < i; ++k) w += chars[static_cast<size_t>(k)].adv;
            } else {
                ranges.emplace_back(start, i);
                start = i;
                w = 0;
            }
            lastSpace = -1;
            // The rest of the word may still be too long: it breaks again below.
            if (i > start && w + c.adv > maxWidth + 0.01f) {
                ranges.emplace_back(start, i);
                start = i;
                w = 0;
            }
        }
        if (space) lastSpace = i;
        w += c.adv;
    }
    // Added even when nothing is left: empty text gives [0, 0), and a final newline gives an empty
    // last line.
    ranges.emplace_back(start, n);
    return ranges;
}
}  // namespace

TextLayout LayoutText(const std::vector<RichRun>& runs, const TextLayoutSettings& s, const Rect& rect) {
    TextLayout out;
    Font* regular = s.font.get();
    Font* bold = s.boldFont ? s.boldFont.get() : regular;
    if (!regular) return out;

    std::vector<Ch> chars;
    for (const RichRun& run : runs) {
        Font* f = run.style.bold ? bold : regular;
        for (char32_t cp : run.text) {
            if (cp == '\r') continue;
            const char32_t shown = cp == '\t' ? U' ' : cp;
            const int g = cp == '\n' ? 0 : f->GlyphIndex(shown);
            float adv = cp == '\n' ? 0 : f->Advance(g, run.style.size) * (cp == '\t' ? 4 : 1);
            // Kerning goes into the previous advance, so wrapping and placement both see it; it is
            // applied only within one font and size.
            if (!chars.empty() && cp != '\n') {
                Ch& prev = chars.back();
                if (prev.font == f && prev.style->size == run.style.size && prev.cp != '\n')
                    prev.adv += f->Kerning(prev.glyph, g, run.style.size);
            }
            chars.push_back({cp, &run.style, f, g, adv});
        }
    }
    out.charCount = static_cast<int>(chars.size());

    const auto ranges = BreakLines(chars, s.wrap, rect.width);
    float total = 0;
    for (const auto& [a, b] : ranges) {
        TextLine line;
        line.first = a;
        line.end = b;
        float ascent = 0, height = 0;
        bool any = false;
        for (int i = a; i < b; ++i) {
            const Ch& c = chars[static_cast<size_t>(i)];
            // A newline counts towards the metrics only when it comes first, so a blank line takes
            // the height of the newline's own style.
            if (c.cp == '\n' && any) continue;
            ascent = std::max(ascent, c.font->Ascent(c.style->size));
            height = std::max(height, c.font->LineHeight(c.style->size));
            any = true;
        }
        if (!any) {
            Font* f = s.baseStyle.bold ? bold : regular;
            ascent = f->Ascent(s.baseStyle.size);
            height = f->LineHeight(s.baseStyle.size);
        }
        height *= s.lineSpacing;
        int last = b;
        while (last > a &&
               (chars[static_cast<size_t>(last - 1)].cp == '\n' || IsSpace(chars[static_cast<size_t>(last - 1)].cp)))
            --last;
        for (int i = a; i < last; ++i) line.width += chars[static_cast<size_t>(i)].adv;
        // total still excludes this line, so the dropped line and those after it affect neither
        // alignment nor extent.
        if (s.truncate && total + height > rect.height + 0.5f) break;
        line.top = total;  // from the top for now
        line.baseline = total + ascent;
        line.height = height;
        total += height;
        out.lines.push_back(line);
    }

    // Relies on the enum running row by row: MiddleRight is 5, giving row 1 and column 2.
    const int row = static_cast<int>(s.alignment) / 3, col = static_cast<int>(s.alignment) % 3;
    const float yOff = row == 0 ? 0 : row == 1 ? (rect.height - total) * 0.5f : rect.height - total;
    for (TextLine& line : out.lines) {
        line.x = rect.x + (col == 0 ? 0 : col == 1 ? (rect.width - line.width) * 0.5f : rect.width - line.width);
        line.top = rect.yMax() - yOff - line.top;
        line.baseline = rect.yMax() - yOff - line.baseline;
        float x = line.x;
        for (int i = line.first; i < line.end; ++i) {
            const Ch& c = chars[static_cast<size_t>(i)];
            if (c.cp != '\n') out.glyphs.push_back({c.cp, c.glyph, c.font, *c.style, {x, line.baseline}, c.adv, i});
            x += c.adv;
        }
        out.extent.x = std::max(out.extent.x, line.width);
    }
    out.extent.y = total;
    return out;
}

}  // namespace engine
