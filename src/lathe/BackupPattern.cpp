/*
 * Loads the pattern shapes into a map by id, then fills the normal and VIP pools in the order of
 * two id lists. Lookups afterwards scan a pool from the front.
 */
#include "lathe/BackupPattern.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"

namespace spindle {

namespace {

// The returned pointer is borrowed from the pool, so it must not be deleted or outlive the shape's
// last shared owner.
PatternShape* FindById(const std::vector<std::shared_ptr<PatternShape>>& pool, int id) {
    for (const auto& p : pool)
        if (p->id == id) return p.get();
    throw std::runtime_error("Pattern shape ID is invalid");
}

nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file);
    return nlohmann::json::parse(in);
}

}  // namespace

PatternShape* BackupPattern::GetNormalPatternShapeById(int id) const { return FindById(backupNormalPatterns, id); }

PatternShape* BackupPattern::GetVipPatternShapeById(int id) const { return FindById(backupVipPatterns, id); }

BackupPattern BackupPattern::Load(const std::string& patternsFile, const std::string& listsFile) {
    std::map<int, std::shared_ptr<PatternShape>> byId;
    const nlohmann::json patterns = ReadJson(patternsFile);
    for (const auto& j : patterns.at("patterns")) {
        auto shape = std::make_shared<PatternShape>(PatternShape::FromJson(j));
        // If an id occurs twice in the file, the later shape replaces the earlier one.
        byId[shape->id] = shape;
    }
    const nlohmann::json lists = ReadJson(listsFile);
    BackupPattern backup;
    auto fill = [&](const char* key, std::vector<std::shared_ptr<PatternShape>>& pool) {
        for (const auto& id : lists.at(key)) {
            const auto it = byId.find(id.get<int>());
            if (it == byId.end()) throw std::runtime_error("Pattern shape ID is invalid");
            // The pools share ownership of the loaded shapes, so an id named in both lists refers
            // to one object. Shapes that neither list names are freed when Load returns.
            pool.push_back(it->second);
        }
    };
    fill("backupNormalPatterns", backup.backupNormalPatterns);
    fill("backupVipPatterns", backup.backupVipPatterns);
    return backup;
}

const BackupPattern& BackupPattern::Default() {
    // Initialised on the first call; if Load throws, the next call tries again.
    static const BackupPattern backup = Load(engine::AssetDatabase::PathOf("data/patterns.json"),
                                             engine::AssetDatabase::PathOf("data/backup_pattern.json"));
    return backup;
}

}  // namespace spindle
