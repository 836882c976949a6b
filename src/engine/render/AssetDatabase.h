#pragma once
// Loads the game's assets by name from the asset folder (Paths::AssetRoot(),
// else the build's asset folder): textures and sprites from art/*.png (the
// SVGs rasterised at build time), JSON data from data/*.json, audio clip paths
// from audio/. Everything loaded is cached and shared read-only; a second
// load of the same name returns the same object.
//
// Sprite settings (pivot, 9-slice border, texels per unit) come from
// data/sprites.json when it lists the sprite:
//   {"panel": {"border": [24, 24, 24, 24], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Sprite;
class Texture2D;

class AssetDatabase {
public:
    static std::string Root();
    // Full path of a path relative to the root; "" for absolute paths or ones
    // that climb out of the root with "..".
    static std::string PathOf(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);

    // "coin", "art/coin" or "art/coin.png"; nullptr when there is no such image.
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& name);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    // "patterns" or "data/patterns.json"; nullptr when missing or malformed (reported once).
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& name);
    // "click" finds audio/click.ogg or audio/click.wav (or the exact path); "" when missing.
    static std::string AudioClipPath(const std::string& name);

    // Drops every cached asset (tests; objects already handed out stay valid).
    static void ClearCache();
};

}  // namespace engine
