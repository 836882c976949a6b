#pragma once
// The chisel hilt skins, loaded once from data/hilts.json and shared
// read-only: the card of each skin in the hilt shop and what it does to the
// chisel in the level. Entry k is skin k - 1; entry 0 is the plain hilt.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace spindle {

enum class ItemHiltType { NONE = 0, COIN = 1, MONEY = 2 };

struct HiltEntry {
    ItemHiltType type = ItemHiltType::NONE;
    int coinPrice = 0;
    int starCount = 0;       // 0..MAX_STAR
    std::string chiselName;  // "Cherry Red"
    std::string chiselDescription;
    float chiselSpeed = 1.0f;  // the figure the card shows (one decimal)
    float speed = 0.02f;       // the chisel's longest move per frame in contact, world units
    std::string image;         // hilt picture, "play/hilts/hilt_0_beech"
};

class HiltCatalog {
public:
    static constexpr int MAX_STAR = 5;
    // Paid skins 0..HILTS_COUNT - 1 after the plain one.
    static constexpr int HILTS_COUNT = 6;

    std::vector<HiltEntry> entries;

    // The entry of skin `hiltIndex` (-1 the plain hilt), or nullptr outside the table.
    const HiltEntry* ForSkin(int hiltIndex) const;
    int Count() const { return static_cast<int>(entries.size()); }

    // A checked table: every entry's type, price, stars, speeds and picture; the
    // first entry the NONE skin, exactly HILTS_COUNT + 1 entries. On a bad file
    // `error` says what and where, and nothing is returned.
    static std::optional<HiltCatalog> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    // The game's table, loaded on first use; empty (reported once) when the file is bad.
    static const HiltCatalog& Default();
};

}  // namespace spindle
