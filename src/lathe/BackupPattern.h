#pragma once
// Every pattern of both pools, in each pool's canonical order. Loaded once
// from assets/data and shared read-only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lathe/PatternShape.h"

namespace spindle {

class BackupPattern {
public:
    std::vector<std::shared_ptr<PatternShape>> backupNormalPatterns;
    std::vector<std::shared_ptr<PatternShape>> backupVipPatterns;

    // The first pattern of that pool with the id; throws std::runtime_error
    // "Pattern shape ID is invalid" when the pool has none.
    PatternShape* GetNormalPatternShapeById(int id) const;
    PatternShape* GetVipPatternShapeById(int id) const;

    // The fewest normal patterns the game can run with (a level offers three).
    static constexpr size_t MIN_NORMAL_PATTERNS = 3;
    // Both pools from the pattern document and the id lists; nullopt with a
    // reason when either is damaged (no patterns, a point that is not two
    // numbers, an id the patterns do not have, too few normal patterns).
    static std::optional<BackupPattern> FromJson(const nlohmann::json& patterns, const nlohmann::json& lists,
                                                 std::string* error);
    // Reads the pattern assets and the two id lists that order them; throws
    // std::runtime_error naming the damaged file.
    static BackupPattern Load(const std::string& patternsFile, const std::string& listsFile);
    // The game's lists from the asset folder, loaded on first use.
    static const BackupPattern& Default();
};

}  // namespace spindle
