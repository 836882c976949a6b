// libFuzzer target for the pattern asset reader: a pattern document (and the
// id lists after a "\n--\n" line, else the lists naming every id) loads into
// consistent pools or is refused with a reason, never half-way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/JsonReader.h"
#include "lathe/BackupPattern.h"

namespace {
nlohmann::json AllIds(const nlohmann::json& patterns) {
    nlohmann::json ids = nlohmann::json::array();
    if (patterns.is_object() && patterns.contains("patterns") && patterns["patterns"].is_array())
        for (const auto& p : patterns["patterns"])
            if (p.is_object() && p.contains("id")) ids.push_back(p["id"]);
    return {{"backupNormalPatterns", ids}, {"backupVipPatterns", nlohmann::json::array()}};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find("\n--\n");
    std::string why;
    const auto patterns = engine::JsonReader::Parse(text.substr(0, cut), {}, &why);
    if (!patterns) return 0;
    const auto lists = cut == std::string_view::npos ? std::optional(AllIds(*patterns))
                                                     : engine::JsonReader::Parse(text.substr(cut + 4), {}, &why);
    if (!lists) return 0;
    const auto backup = spindle::BackupPattern::FromJson(*patterns, *lists, &why);
    if (!backup) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (backup->backupNormalPatterns.size() < spindle::BackupPattern::MIN_NORMAL_PATTERNS) __builtin_trap();
    for (const auto* pool : {&backup->backupNormalPatterns, &backup->backupVipPatterns})
        for (const auto& p : *pool)
            if (!p || p->points.size() < 2) __builtin_trap();
    return 0;
}
