#pragma once
// Loads the game's assets by name from the asset folder (Paths::AssetRoot(),
// else the build's asset folder): textures and sprites from art/*.png (the
// SVGs rasterised at build time), JSON data from data/*.json, audio clip paths
// from audio/. Everything loaded is cached and shared read-only; a second
// load of the same name returns the same object.
//
// Names without a top folder get the usual one: "ui/coin" is art/ui/coin.png,
// "patterns" is data/patterns.json.
//
// Sprite settings come from the slices.json beside the image when it lists
// the image by its path: "border" [left, top, right, bottom] in texels
// measured from the edges (image rows down), optional "pivot" [x, y]
// (normalised, y up) and "pixelsPerUnit":
//   {"art/ui/panel.png": {"border": [72, 68, 72, 80], "pivot": [0.5, 0.5]}}
//
// Art is drawn for a 1080 x 1920 screen. On a smaller screen it is held at the
// texels the screen shows of it (half each way at 540 x 960), area-averaged;
// sizes, rects and borders stay in the file's pixels (Texture::ArtSize()).
// Textures sampled as a material or a brush want every texel of the file.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Sprite;
class Texture2D;

// How many texels a texture from art keeps.
enum class ArtTexels {
    Screen,  // as many as this screen draws of it (pictures, icons, backdrops)
    File,    // all of the file's (brushes, tiled grain and other materials)
};

class AssetDatabase {
public:
    static std::string Root();
    // Full path of a path relative to the root; "" for absolute paths or ones
    // that climb out of the root with "..".
    static std::string PathOf(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);

    // "ui/coin", "art/ui/coin" or "art/ui/coin.png"; nullptr when there is no such image.
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& name, ArtTexels texels = ArtTexels::Screen);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name, ArtTexels texels = ArtTexels::Screen);
    // Texels per art pixel for art loaded now: the screen's size against the
    // art's 1080 x 1920, at most 1 (of the two ways the larger, so nothing
    // drawn at the art's size is short of texels). Art that covers the screen
    // at this scale (backdrops) gets no mip chain.
    static float ArtScale();
    // Texels this screen draws of `pixels` of art (ArtScale, rounded up, at least 1).
    static int ScreenTexels(int pixels);
    // "patterns" or "data/patterns.json"; nullptr when missing or malformed (reported once).
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& name);
    // "click" finds audio/click.ogg or audio/click.wav (or the exact path); "" when missing.
    static std::string AudioClipPath(const std::string& name);

    // Drops every cached asset (tests; objects already handed out stay valid).
    static void ClearCache();
    // Drops cached textures and sprites nothing else holds any more (the
    // engine calls it once a new scene is built, so a scene's art goes with it).
    static void ReleaseUnused();
};

}  // namespace engine
