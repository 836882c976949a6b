#pragma once
// Every pattern of both pools, in each pool's canonical order. Loaded once
// from assets/data and shared read-only.
#include <memory>
#include <string>
#include <vector>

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

    // Reads the pattern assets and the two id lists that order them.
    static BackupPattern Load(const std::string& patternsFile, const std::string& listsFile);
    // The game's lists from the asset folder, loaded on first use.
    static const BackupPattern& Default();
};

}  // namespace spindle
