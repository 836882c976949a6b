#pragma once
// The fixed list of daily quests and achievements, read from
// data/missions.json and checked before any mission is built: known kinds
// used in their own list only, texts present and short, goals and rewards in
// range, and "Complete all Daily Quests" last among the daily quests (it
// counts the ones above it).
#include <optional>
#include <string>
#include <vector>

#include "shop/MissionType.h"

namespace spindle {

struct MissionSpec {
    // Where the "go" button leads.
    enum class Go { None, Offers, Shop };

    MissionType type = MissionType::Daily;
    std::string kind;  // the class name, "MissionOnline"
    std::string description;
    int rewardCoin = 0;
    Go go = Go::None;
    // Goals; only those of the kind are read.
    float seconds = 0;  // MissionOnline
    int products = 0;   // MissionCompleteProduct, MissionBuyProductInShop
    int percent = 0;    // MissionCompleteProduct
    int coins = 0;      // MissionSpendCoin
    int days = 0;       // MissionLoginContinuous
};

struct MissionCatalogue {
    std::vector<MissionSpec> daily;
    std::vector<MissionSpec> achievements;

    // Parses and checks `text`; on failure nullopt and `error` says what is wrong.
    static std::optional<MissionCatalogue> Parse(const std::string& text, std::string* error);
    // The shipped catalogue (data/missions.json), read once; nullopt when it
    // is missing or fails the checks (reported on stderr once).
    static const std::optional<MissionCatalogue>& Default();

    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_MISSIONS = 100;
    static constexpr size_t MAX_DESCRIPTION_BYTES = 64;
};

}  // namespace spindle
