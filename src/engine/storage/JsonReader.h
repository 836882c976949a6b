#pragma once
// Reads JSON from outside the program (downloaded configuration, shipped
// assets, saved files) within limits: a size cap, checked before anything is
// parsed, and a nesting cap, checked by a scan that uses no recursion, so a
// hostile file cannot exhaust memory or the stack. Failures come back as a
// short reason, never as an exception.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    size_t maxBytes = 4u << 20;
    int maxDepth = 64;
};

class JsonReader {
public:
    using Limits = JsonLimits;
    // The parsed document, or nullopt with `error` saying why ("nested deeper
    // than 64 levels", "larger than 1048576 bytes", the parser's message).
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits, std::string* error);
    // The same for a file; a missing or unreadable file is an error too.
    static std::optional<nlohmann::json> ReadFile(const std::string& path, const Limits& limits, std::string* error);
    // ReadFile for the program's own assets: throws std::runtime_error
    // "<path>: <reason>" instead.
    static nlohmann::json ReadAsset(const std::string& path, const Limits& limits = {});
    // The deepest nesting of arrays and objects in `text` (strings skipped);
    // stops counting once past `stopAt`.
    static int NestingDepth(std::string_view text, int stopAt);
};

}  // namespace engine
