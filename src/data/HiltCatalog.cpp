#include "data/HiltCatalog.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"

namespace spindle {

namespace {

std::optional<ItemHiltType> ParseType(const std::string& s) {
    if (s == "NONE") return ItemHiltType::NONE;
    if (s == "COIN") return ItemHiltType::COIN;
    if (s == "MONEY") return ItemHiltType::MONEY;
    return std::nullopt;
}

// One entry; an empty string when it is sound, else what is wrong.
std::string ReadEntry(const nlohmann::json& j, HiltEntry& e) {
    if (!j.is_object()) return "not an object";
    const auto type = ParseType(j.value("type", std::string()));
    if (!type) return "unknown type";
    e.type = *type;
    e.coinPrice = j.value("price", -1);
    e.starCount = j.value("stars", -1);
    e.chiselName = j.value("name", std::string());
    e.chiselDescription = j.value("description", std::string());
    e.chiselSpeed = j.value("speedFigure", -1.0f);
    e.speed = j.value("speed", -1.0f);
    e.image = j.value("image", std::string());
    if (e.coinPrice < 0 || (e.type == ItemHiltType::COIN && e.coinPrice == 0) || e.coinPrice > 1000000)
        return "price out of range";
    if (e.starCount < 0 || e.starCount > HiltCatalog::MAX_STAR) return "stars out of range";
    if (e.chiselName.empty() || e.chiselName.size() > 40) return "name missing or too long";
    if (e.chiselDescription.size() > 200) return "description too long";
    if (!(e.chiselSpeed > 0 && e.chiselSpeed < 100)) return "speedFigure out of range";
    // Faster than this and a chisel would jump across the blank in one frame.
    if (!(e.speed > 0 && e.speed <= 0.2f)) return "speed out of range";
    if (e.image.empty()) return "image missing";
    return {};
}

}  // namespace

const HiltEntry* HiltCatalog::ForSkin(int hiltIndex) const {
    const int k = hiltIndex + 1;
    if (k < 0 || k >= Count()) return nullptr;
    return &entries[static_cast<size_t>(k)];
}

std::optional<HiltCatalog> HiltCatalog::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<HiltCatalog> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("hilts") || !j["hilts"].is_array()) return fail("no \"hilts\" list");
    const auto& list = j["hilts"];
    if (list.size() != HILTS_COUNT + 1)
        return fail("expected " + std::to_string(HILTS_COUNT + 1) + " hilts, found " + std::to_string(list.size()));
    HiltCatalog out;
    for (size_t i = 0; i < list.size(); ++i) {
        HiltEntry e;
        const std::string why = ReadEntry(list[i], e);
        if (!why.empty()) return fail("hilt " + std::to_string(i) + ": " + why);
        if ((i == 0) != (e.type == ItemHiltType::NONE))
            return fail("hilt " + std::to_string(i) + ": only the first entry is the NONE skin");
        out.entries.push_back(std::move(e));
    }
    return out;
}

const HiltCatalog& HiltCatalog::Default() {
    static const HiltCatalog table = [] {
        const auto json = engine::AssetDatabase::LoadJson("hilts");
        std::string why = "missing";
        if (json)
            if (auto t = FromJson(*json, &why)) return *t;
        std::fprintf(stderr, "data/hilts.json: %s\n", why.c_str());
        return HiltCatalog{};
    }();
    return table;
}

}  // namespace spindle
