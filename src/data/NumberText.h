#pragma once
// Numbers as text for save files and keys: always the "." decimal separator and
// no grouping, whatever locale the process runs under (std::to_chars and
// std::from_chars never consult it).
#include <optional>
#include <string>
#include <string_view>

namespace spindle::NumberText {

// General form with at most 7 significant digits ("300", "0.5", "1e-07").
std::string FormatFloat(float value);
// Plain decimal, with a minus sign when negative.
std::string FormatInt(int value);
// The whole of `text` as a float ("e"/"E" exponents, "nan", "inf"); nullopt otherwise.
std::optional<float> ParseFloat(std::string_view text);
// The whole of `text` as a 32-bit decimal integer; nullopt otherwise (also on overflow).
std::optional<int> ParseInt(std::string_view text);

}  // namespace spindle::NumberText
