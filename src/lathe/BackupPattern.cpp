#include "lathe/BackupPattern.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/storage/JsonReader.h"

namespace spindle {

namespace {

// The returned pointer is borrowed from the pool, so it must not be deleted or outlive the shape's
// last shared owner.
PatternShape* FindById(const std::vector<std::shared_ptr<PatternShape>>& pool, int id) {
    for (const auto& p : pool)
        if (p->id == id) return p.get();
    throw std::runtime_error("Pattern shape ID is invalid");
}

// Coordinates are small: anything past this is a damaged file (and would not
// fit a float).
constexpr double kMaxCoordinate = 1e6;

bool IsPoint(const nlohmann::json& p) {
    if (!p.is_array() || p.size() < 2) return false;
    for (size_t i = 0; i < 2; ++i)
        if (!p[i].is_number() || !(std::fabs(p[i].get<double>()) <= kMaxCoordinate)) return false;
    return true;
}

// A pattern entry: an integer id, at least two [x, y] points, and offset and
// scale, when given, points too.
std::string CheckShape(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) return "a pattern without an integer id";
    const std::string name = "pattern " + j["id"].dump();
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 2)
        return name + " has fewer than two points";
    for (const auto& p : j["points"])
        if (!IsPoint(p)) return name + " has a point that is not two numbers";
    for (const char* key : {"offset", "scale"})
        if (j.contains(key) && !IsPoint(j[key])) return name + " has a bad " + key;
    if (j.contains("name") && !j["name"].is_string()) return name + " has a name that is not text";
    return {};
}

}  // namespace

PatternShape* BackupPattern::GetNormalPatternShapeById(int id) const { return FindById(backupNormalPatterns, id); }

PatternShape* BackupPattern::GetVipPatternShapeById(int id) const { return FindById(backupVipPatterns, id); }

std::optional<BackupPattern> BackupPattern::FromJson(const nlohmann::json& patterns, const nlohmann::json& lists,
                                                     std::string* error) {
    auto fail = [error](std::string why) -> std::optional<BackupPattern> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!patterns.is_object() || !patterns.contains("patterns") || !patterns["patterns"].is_array())
        return fail("no \"patterns\" list");
    if (patterns["patterns"].empty()) return fail("the \"patterns\" list is empty");
    std::map<int, std::shared_ptr<PatternShape>> byId;
    for (const auto& j : patterns["patterns"]) {
        if (std::string why = CheckShape(j); !why.empty()) return fail(why);
        auto shape = std::make_shared<PatternShape>(PatternShape::FromJson(j));
        byId[shape->id] = shape;
    }
    BackupPattern backup;
    auto fill = [&](const char* key, std::vector<std::shared_ptr<PatternShape>>& pool) -> std::string {
        if (!lists.is_object() || !lists.contains(key) || !lists[key].is_array())
            return std::string("no \"") + key + "\" list";
        for (const auto& id : lists[key]) {
            const auto it = id.is_number_integer() ? byId.find(id.get<int>()) : byId.end();
            if (it == byId.end()) return std::string("\"") + key + "\" names an unknown pattern " + id.dump();
            pool.push_back(it->second);
        }
        return {};
    };
    for (auto [key, pool] : {std::pair{"backupNormalPatterns", &backup.backupNormalPatterns},
                             std::pair{"backupVipPatterns", &backup.backupVipPatterns}})
        if (std::string why = fill(key, *pool); !why.empty()) return fail(why);
    // A level offers three normal patterns to choose from.
    if (backup.backupNormalPatterns.size() < MIN_NORMAL_PATTERNS)
        return fail("fewer than " + std::to_string(MIN_NORMAL_PATTERNS) + " normal patterns");
    return backup;
}

BackupPattern BackupPattern::Load(const std::string& patternsFile, const std::string& listsFile) {
    const nlohmann::json patterns = engine::JsonReader::ReadAsset(patternsFile);
    const nlohmann::json lists = engine::JsonReader::ReadAsset(listsFile);
    std::string why;
    auto backup = FromJson(patterns, lists, &why);
    // The lists' faults name their keys ("backupNormalPatterns") or the count.
    if (!backup) {
        const bool inLists = why.find("backup") != std::string::npos || why.rfind("fewer than", 0) == 0;
        throw std::runtime_error((inLists ? listsFile : patternsFile) + ": " + why);
    }
    return std::move(*backup);
}

const BackupPattern& BackupPattern::Default() {
    // Initialised on the first call; if Load throws, the next call tries again.
    static const BackupPattern backup = Load(engine::AssetDatabase::PathOf("data/patterns.json"),
                                             engine::AssetDatabase::PathOf("data/backup_pattern.json"));
    return backup;
}

}  // namespace spindle
