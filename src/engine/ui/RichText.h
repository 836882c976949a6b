#pragma once
// Rich-text markup of texts: <b>, <i>, <size=N> and <color=#RRGGBB[AA] or a
// name>, each closed by its </tag>. A tag that is not understood, or a close
// with nothing open to close, stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct RichStyle {
    float size = 40;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
};

struct RichRun {
    std::u32string text;
    RichStyle style;
};

// Splits `text` into runs of one style each, starting from `base`. With
// `rich` false the whole text is one run in the base style.
std::vector<RichRun> ParseRichText(std::string_view text, const RichStyle& base, bool rich = true);
// The text without its markup.
std::string StripRichText(std::string_view text);
// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// The colour names <color=...> accepts, besides hex.
bool TryParseColorName(std::string_view name, Color& out);

}  // namespace engine
