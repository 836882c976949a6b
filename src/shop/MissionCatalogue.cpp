#include "shop/MissionCatalogue.h"

#include <cstdio>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"

namespace spindle {

namespace {

using nlohmann::json;

struct KindRule {
    const char* kind;
    bool daily;
    bool achievement;
};
constexpr KindRule KINDS[] = {
    {"MissionFirstLoginInDay", true, false},      {"MissionOnline", true, true},
    {"MissionCompleteProduct", true, true},       {"MissionSpendCoin", true, true},
    {"MissionCompleteAllDailyTask", true, false}, {"MissionLoginContinuous", false, true},
    {"MissionBuyProductInShop", false, true},
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int ReadInt(const json& j, const char* key, int lo, int hi, const std::string& where) {
    if (!j.contains(key) || !j.at(key).is_number_integer())
        Fail(where, std::string("needs an integer \"") + key + "\"");
    const auto v = j.at(key).get<long long>();
    if (v < lo || v > hi)
        Fail(where, std::string("\"") + key + "\" must be " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(v);
}

MissionSpec ReadOne(const json& j, MissionType type, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
    MissionSpec s;
    s.type = type;
    s.kind = j.value("kind", "");
    const KindRule* rule = nullptr;
    for (const auto& k : KINDS)
        if (s.kind == k.kind) rule = &k;
    if (!rule) Fail(where, "unknown kind \"" + s.kind + "\"");
    if (!(type == MissionType::Daily ? rule->daily : rule->achievement))
        Fail(where, s.kind + " is not a " + MissionKindName(type));
    if (!j.contains("description") || !j.at("description").is_string()) Fail(where, "needs a description");
    s.description = j.at("description").get<std::string>();
    if (s.description.empty() || s.description.size() > MissionCatalogue::MAX_DESCRIPTION_BYTES)
        Fail(where, "description must be 1.." + std::to_string(MissionCatalogue::MAX_DESCRIPTION_BYTES) + " bytes");
    s.rewardCoin = ReadInt(j, "reward", 1, 1000000, where);
    const std::string go = j.value("go", "none");
    s.go = go == "offers" ? MissionSpec::Go::Offers : go == "shop" ? MissionSpec::Go::Shop : MissionSpec::Go::None;
    if (go != "offers" && go != "shop" && go != "none") Fail(where, "go must be offers, shop or none");
    constexpr int kMaxGoal = 100000000;
    if (s.kind == "MissionOnline") s.seconds = static_cast<float>(ReadInt(j, "seconds", 1, kMaxGoal, where));
    if (s.kind == "MissionCompleteProduct") {
        s.products = ReadInt(j, "products", 1, kMaxGoal, where);
        s.percent = ReadInt(j, "percent", 0, 100, where);
    }
    if (s.kind == "MissionBuyProductInShop") s.products = ReadInt(j, "products", 1, kMaxGoal, where);
    if (s.kind == "MissionSpendCoin") s.coins = ReadInt(j, "coins", 1, kMaxGoal, where);
    if (s.kind == "MissionLoginContinuous") s.days = ReadInt(j, "days", 1, kMaxGoal, where);
    return s;
}

std::vector<MissionSpec> ReadList(const json& doc, const char* name, MissionType type) {
    if (!doc.contains(name) || !doc.at(name).is_array()) Fail(name, "missing list");
    const json& list = doc.at(name);
    if (list.empty() || list.size() > MissionCatalogue::MAX_MISSIONS)
        Fail(name, "must hold 1.." + std::to_string(MissionCatalogue::MAX_MISSIONS) + " missions");
    std::vector<MissionSpec> out;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = std::string(name) + " #" + std::to_string(i + 1);
        out.push_back(ReadOne(list[i], type, where));
        // Two missions of one kind and goal would share their stored keys.
        const MissionSpec& s = out.back();
        const std::string identity = s.kind + "/" + std::to_string(s.seconds) + "/" + std::to_string(s.products) + "/" +
                                     std::to_string(s.percent) + "/" + std::to_string(s.coins) + "/" +
                                     std::to_string(s.days);
        if (!seen.insert(identity).second) Fail(where, "same kind and goal as an earlier mission");
    }
    return out;
}

}  // namespace

std::optional<MissionCatalogue> MissionCatalogue::Parse(const std::string& text, std::string* error) {
    try {
        if (text.size() > MAX_FILE_BYTES) Fail("missions", "file larger than " + std::to_string(MAX_FILE_BYTES));
        const json doc = json::parse(text);
        if (!doc.is_object()) Fail("missions", "not an object");
        MissionCatalogue c;
        c.daily = ReadList(doc, "daily", MissionType::Daily);
        c.achievements = ReadList(doc, "achievements", MissionType::Achievement);
        for (size_t i = 0; i + 1 < c.daily.size(); ++i)
            if (c.daily[i].kind == "MissionCompleteAllDailyTask")
                Fail("daily #" + std::to_string(i + 1), "MissionCompleteAllDailyTask must be the last daily quest");
        return c;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

const std::optional<MissionCatalogue>& MissionCatalogue::Default() {
    static const std::optional<MissionCatalogue> catalogue = [] {
        std::string error = "cannot read data/missions.json";
        std::optional<MissionCatalogue> c;
        if (auto text = engine::AssetDatabase::ReadText("data/missions.json")) c = Parse(*text, &error);
        if (!c) std::fprintf(stderr, "spindle: missions off: %s\n", error.c_str());
        return c;
    }();
    return catalogue;
}

}  // namespace spindle
