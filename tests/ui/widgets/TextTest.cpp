/*
 * Tests text from markup to mesh: splitting tagged text into styled runs, decoding UTF-8, laying
 * runs out in lines, and fitting a label to its rectangle. Parser results are turned into short
 * strings by Describe so that a table can list them. The layout tests first measure the text
 * unwrapped and derive their rectangles from that width and the font's line height, so they do not
 * depend on the exact metrics of the font.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ui/widgets/WidgetFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace uitest {

// One run as "text|size|#rrggbbaa|flags" for compact expectations.
std::string Describe(const RichRun& r) {
    // Rounds a channel to 0..255 and writes its two hex digits: 0.5 gives 128, or "80". The
    // channel must lie in 0..1, as the digits are looked up without a range check.
    auto hex = [](float v) {
        static const char* d = "0123456789abcdef";
        const auto b = static_cast<int>(std::lround(v * 255));
        return std::string{d[b >> 4], d[b & 15]};
    };
    std::string flags = std::string(r.style.bold ? "b" : "") + (r.style.italic ? "i" : "");
    return EncodeUtf8(r.text) + "|" + std::to_string(static_cast<int>(r.style.size)) + "|#" + hex(r.style.color.r) +
           hex(r.style.color.g) + hex(r.style.color.b) + hex(r.style.color.a) + "|" + flags;
}

// Parsing starts from a default RichStyle, which Describe prints as size 40, opaque white and no
// flags. Expected runs that differ from this show what a tag changed.
TEST(RichTextTest, TagsSplitRunsAndUnknownMarkupStaysLiteral) {
    struct Case {
        const char* in;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"plain", {"plain|40|#ffffffff|"}},
        {"a<size=60>big</size>a", {"a|40|#ffffffff|", "big|60|#ffffffff|", "a|40|#ffffffff|"}},
        {"<color=#ff8000>hot</color>", {"hot|40|#ff8000ff|"}},
        {"<color=#11223344>x</color>", {"x|40|#11223344|"}},
        {"<color=red>r</color><color=\"blue\">b</color>", {"r|40|#ff0000ff|", "b|40|#0000ffff|"}},
        {"<b>B<i>BI</i></b>", {"B|40|#ffffffff|b", "BI|40|#ffffffff|bi"}},
        // Nested sizes restore in order; a close restores only what its tag changed.
        {"<size=50><size=70>x</size>y</size>z", {"x|70|#ffffffff|", "y|50|#ffffffff|", "z|40|#ffffffff|"}},
        {"<size=50><color=red>a</size>b</color>c", {"a|50|#ff0000ff|", "b|40|#ff0000ff|", "c|40|#ffffffff|"}},
        // Not tags: kept as written.
        {"1 < 2 > 0", {"1 < 2 > 0|40|#ffffffff|"}},
        {"<size=big>x</size>", {"<size=big>x</size>|40|#ffffffff|"}},
        {"<color=#12>x", {"<color=#12>x|40|#ffffffff|"}},
        {"<u>x</u>", {"<u>x</u>|40|#ffffffff|"}},
        {"</b>x", {"</b>x|40|#ffffffff|"}},
        {"<size=30>open", {"open|30|#ffffffff|"}},
        {"a<size=", {"a<size=|40|#ffffffff|"}},
        // Absurd sizes are capped.
        {"<size=100000>x</size>", {"x|500|#ffffffff|"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::vector<std::string> got;
        // Runs are compared as a whole list, so a needless split fails just as a wrong style does.
        // Empty input must give no run at all, not an empty one.
        for (const RichRun& r : ParseRichText(c.in, RichStyle{})) got.push_back(Describe(r));
        EXPECT_EQ(got, c.runs);
    }
    // Passing false turns tag parsing off, so the markup comes back as plain characters.
    EXPECT_EQ(ParseRichText("<b>x</b>", RichStyle{}, false).front().text, U"<b>x</b>");
    EXPECT_EQ(StripRichText("<size=28>Ad is <color=red>not</color> available</size>"), "Ad is not available");
    // C3 A9 encodes U+00E9, while FF can never occur in UTF-8 and becomes the replacement
    // character U+FFFD.
    EXPECT_EQ(DecodeUtf8("\xC3\xA9\xFF"), (std::u32string{0xE9, 0xFFFD}));
    // C0 80 is a two-byte spelling of U+0000, which the standard forbids; each of its bytes is
    // replaced on its own.
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong forms are rejected";
}

TEST(TextLayoutTest, WrapsAlignsAndBreaksLongWords) {
    TextLayoutSettings s;
    s.font = Font::Default();
    ASSERT_NE(s.font, nullptr) << "the UI font is copied to the asset folder";
    s.baseStyle.size = 40;
    const RichStyle st{40, Color::White(), false, false};
    const std::vector<RichRun> runs = {{U"the quick brown fox", st}};
    // The rectangle is far wider than the text, so the extent is the width of the unwrapped line,
    // from which the widths below are taken.
    const float full = LayoutText(runs, s, {0, 0, 10000, 1000}).extent.x;
    ASSERT_GT(full, 200);

    // Wrapped at about half the width: two lines, both within the width.
    const Rect half{0, 0, full * 0.6f, 1000};
    // At 0.6 of the full width the text cannot stay on one line, yet there is some slack for two
    // lines, since the break has to fall between words.
    TextLayout two = LayoutText(runs, s, half);
    ASSERT_EQ(two.lines.size(), 2u);
    for (const TextLine& l : two.lines) EXPECT_LE(l.width, half.width + 0.01f);
    // Here y grows upwards, so the second line has the smaller baseline.
    EXPECT_LT(two.lines[1].baseline, two.lines[0].baseline);
    EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, s.font->LineHeight(40), 1e-3f);

    // Alignment moves lines within the rectangle.
    s.alignment = TextAnchor::MiddleRight;
    TextLayout right = LayoutText(runs, s, half);
    for (const TextLine& l : right.lines) EXPECT_NEAR(l.x + l.width, half.xMax(), 1e-3f);
    // The bottom of the last line is its top minus its height. Halfway between that and the top of
    // the first line is the middle of the block, which must match the rectangle's centre.
    const float mid = (right.lines.front().top + (right.lines.back().top - right.lines.back().height)) / 2;
    EXPECT_NEAR(mid, half.center().y, 1e-3f);

    // A word wider than the line breaks between letters; explicit breaks always break.
    s.alignment = TextAnchor::UpperLeft;
    TextLayout word = LayoutText({{U"abcdefghijklmnop", st}}, s, {0, 0, full * 0.3f, 1000});
    EXPECT_GE(word.lines.size(), 2u);
    // All 16 letters must survive the break, with none dropped, doubled or added.
    EXPECT_EQ(word.glyphs.size(), 16u);
    // The trailing break opens a third, empty line after "a" and "b".
    EXPECT_EQ(LayoutText({{U"a\nb\n", st}}, s, half).lines.size(), 3u);

    // A bigger size on a line makes that line taller.
    TextLayout mixed = LayoutText({{U"a", st}, {U"B", {80, Color::White(), false, false}}}, s, {0, 0, 1000, 1000});
    ASSERT_EQ(mixed.lines.size(), 1u);
    // The larger run sets the height for the whole line: that of size 80, not 40 and not a mean of
    // the two.
    EXPECT_NEAR(mixed.lines[0].height, s.font->LineHeight(80), 1e-3f);

    // Truncation drops lines that do not fit.
    s.truncate = true;
    // The same width wraps the text into two lines as before, but a height of one and a half lines
    // has room only for the first.
    EXPECT_EQ(LayoutText(runs, s, {0, 0, half.width, s.font->LineHeight(40) * 1.5f}).lines.size(), 1u);
}

using TextWidgetTest = UiFixture;

// Gives a label far too long for its box at size 60 a range of 10 to 60 to shrink within, then
// checks both the size chosen and the height it takes.
TEST_F(TextWidgetTest, BestFitShrinksToTheRectangle) {
    Text* t = Node("label", nullptr, {0, 0}, {300, 60})->AddComponent<Text>();
    t->SetText("a rather long label that cannot fit");
    t->SetFontSize(60);
    t->SetBestFit(true, 10, 60);
    // Layout runs before AppliedSize is read, so the checks see the size for this text and
    // rectangle.
    t->Layout();
    EXPECT_LT(t->AppliedSize(), 30);
    EXPECT_GE(t->AppliedSize(), 10);
    // The box is 60 high; the extra half unit allows for rounding.
    EXPECT_LE(t->Layout().extent.y, 60.5f);
    // Mesh: outline and shadow add a copy of the glyphs each.
    const size_t plain = t->GetMesh(1).vertices.size();
    t->SetOutline(Color::Black(), 3);
    t->SetShadow(Color(0, 0, 0, 0.5f), {2, -2});
    EXPECT_EQ(t->GetMesh(1).vertices.size(), plain * 3);
}

}  // namespace uitest
