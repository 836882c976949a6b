/*
 * Converts floats and ints to text and back without depending on the locale, for the mesh files
 * and the preference keys.
 */
#include "data/NumberText.h"

#include <charconv>
#include <system_error>

namespace spindle::NumberText {

std::string FormatFloat(float value) {
    char buf[32];
    // The longest results, such as "-1.234567e-38", take 13 characters, so the buffer cannot run
    // out and the error code needs no check.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

std::string FormatInt(int value) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v, std::chars_format::general);
    // Stopping early counts as failure, so "1.5x" is refused, not read as 1.5.
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

}  // namespace spindle::NumberText
