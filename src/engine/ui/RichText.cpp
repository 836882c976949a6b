/*
 * Converts between UTF-8 and code points and splits marked-up text into runs of one style.
 * ParseRichText scans the bytes for '<' and '>', lets ReadTag judge what is between them, and
 * keeps a stack of open tags with the style that was current before each. Text is decoded only
 * when it is appended to a run, which is possible because the bytes of '<' and '>' never occur
 * inside a multi-byte UTF-8 character. What ReadTag refuses is never cut out, so it remains as
 * literal text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

// Builds each code point from the payload bits of its lead byte, then six bits per continuation
// byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9, "é".
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell the length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            // An error skips one byte, not the announced length, so good text after it survives:
            // E2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and out-of-range values are malformed too.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused; each of its bytes
        // then yields one U+FFFD.
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Expects valid code points, as DecodeUtf8 delivers, and does not check for surrogates or values
// above 0x10FFFF. U+20AC takes the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Matches the whole name regardless of ASCII case; `out` is left untouched when the name is
// unknown.
bool TryParseColorName(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        int r, g, b;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0, 255, 255},    {"black", 0, 0, 0},       {"blue", 0, 0, 255},          {"brown", 165, 42, 42},
        {"cyan", 0, 255, 255},    {"darkblue", 0, 0, 160},  {"fuchsia", 255, 0, 255},     {"green", 0, 128, 0},
        {"grey", 128, 128, 128},  {"gray", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
        {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},          {"olive", 128, 128, 0},
        {"orange", 255, 165, 0},  {"purple", 128, 0, 128},  {"red", 255, 0, 0},           {"silver", 192, 192, 192},
        {"teal", 0, 128, 128},    {"white", 255, 255, 255}, {"yellow", 255, 255, 0}};
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames)
        if (lower == n.name) {
            out = Color::Bytes(n.r, n.g, n.b);
            return true;
        }
    return false;
}

namespace {
enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    TagKind kind;
    bool closing;
    RichStyle style;  // for opening tags: the style it sets, applied to the current one
};

std::string_view Unquote(std::string_view v) {
    // The length test stops a single quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads one tag body (between '<' and '>'); false when it is not a tag we know.
bool ReadTag(std::string_view body, const RichStyle& current, Tag& out) {
    out.closing = !body.empty() && body.front() == '/';
    if (out.closing) body.remove_prefix(1);
    const auto eq = body.find('=');
    // Without '=' eq is npos, and substr then takes the whole body as the name. Tag names are
    // matched with their case, unlike colour names.
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    if (out.closing && eq != std::string_view::npos) return false;
    // Starts from the current style so that an opening tag changes one property and nested tags
    // add up.
    out.style = current;
    if (name == "b" || name == "i") {
        if (eq != std::string_view::npos) return false;
        out.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        (name == "b" ? out.style.bold : out.style.italic) = true;
        return true;
    }
    if (name == "size") {
        out.kind = TagKind::Size;
        if (out.closing) return true;
        float v = 0;
        const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must fill the whole value, so "20px" is refused. Writing !(v > 0) rather than
        // v <= 0 also refuses NaN.
        if (r.ec != std::errc() || r.ptr != value.data() + value.size() || !(v > 0)) return false;
        // Sizes beyond any screen would only exhaust the glyph atlas.
        out.style.size = std::min(v, 500.0f);
        return true;
    }
    if (name == "color" || name == "colour") {
        out.kind = TagKind::Color;
        if (out.closing) return true;
        Color c;
        if (!value.empty() && value.front() == '#') {
            if (!Color::TryParseHtml(std::string(value), c)) return false;
        } else if (!TryParseColorName(value, c)) {
            return false;
        }
        out.style.color = c;
        return true;
    }
    return false;
}
}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text, const RichStyle& base, bool rich) {
    std::vector<RichRun> runs;
    auto append = [&](std::string_view s, const RichStyle& st) {
        if (s.empty()) return;
        const std::u32string cps = DecodeUtf8(s);
        // Joins neighbours of equal style, so a tag pair that changes nothing, such as bold inside
        // bold, does not split the text.
        if (!runs.empty()) {
            const RichStyle& last = runs.back().style;
            if (last.size == st.size && last.color == st.color && last.bold == st.bold && last.italic == st.italic) {
                runs.back().text += cps;
                return;
            }
        }
        runs.push_back({cps, st});
    };
    if (!rich) {
        append(text, base);
        return runs;
    }
    std::vector<std::pair<TagKind, RichStyle>> stack;  // open tag and the style before it
    RichStyle current = base;
    size_t textStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const auto close = text.find('>', i + 1);
        // No '>' remains, so no later '<' can form a tag either; the rest is appended after the
        // loop.
        if (close == std::string_view::npos) break;
        Tag tag;
        // Goes on from the next character, not from `close`: in "a < b<b>c" the first '<' is
        // paired with the only '>' and refused, yet the real tag inside is still found.
        if (!ReadTag(text.substr(i + 1, close - i - 1), current, tag)) continue;
        if (tag.closing) {
            // Searches from the innermost tag outwards, so a tag can be closed even when others
            // were opened after it.
            auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const auto& e) { return e.first == tag.kind; });
            if (it == stack.rend()) continue;  // nothing to close: literal text
            append(text.substr(textStart, i - textStart), current);
            // Closing restores what that tag changed and keeps the rest.
            const RichStyle before = it->second;
            // The base of a reverse iterator points one element further on, hence std::next to
            // erase the entry that was found.
            stack.erase(std::next(it).base());
            // Lets tags overlap: "a<b>b<i>c</b>d</i>" gives a plain, b bold, c bold italic and d
            // italic. Restoring the whole saved style at the first close would also lose the
            // italic.
            switch (tag.kind) {
                case TagKind::Bold: current.bold = before.bold; break;
                case TagKind::Italic: current.italic = before.italic; break;
                case TagKind::Size: current.size = before.size; break;
                case TagKind::Color: current.color = before.color; break;
            }
        } else {
            append(text.substr(textStart, i - textStart), current);
            stack.emplace_back(tag.kind, current);
            current = tag.style;
        }
        textStart = close + 1;
        // The loop's ++i then steps past the '>'.
        i = close;
    }
    // Tags still open simply last to the end of the text.
    append(text.substr(textStart), current);
    return runs;
}

// Runs the full parser, so it drops just the tags that ParseRichText would apply and keeps refused
// ones. Malformed bytes come back as U+FFFD.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichRun& r : ParseRichText(text, RichStyle{}, true)) out += EncodeUtf8(r.text);
    return out;
}

}  // namespace engine
