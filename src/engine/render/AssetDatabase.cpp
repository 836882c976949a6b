#include "engine/render/AssetDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;
};
Cache& TheCache() {
    // Allocated on first use and never deleted, so the cached assets aren't destroyed during
    // program exit.
    static auto* c = new Cache;
    return *c;
}

bool Safe(const std::string& rel) {
    if (rel.empty()) return false;
    const std::filesystem::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Only a whole part equal to ".." is refused; a file called "a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// "coin" -> "art/coin.png", "ui/coin" -> "art/ui/coin.png"; a path that
// starts at a top folder of the asset root is kept.
std::string Normalise(std::string name, const std::string& folder, const std::string& ext) {
    // Running this on its own result changes nothing, which lets LoadSprite hand its finished path
    // to LoadTexture and reach the same key. "data/levels" with ".json" becomes
    // "data/levels.json".
    const auto slash = name.find('/');
    const std::string top = slash == std::string::npos ? "" : name.substr(0, slash);
    if (top != "art" && top != "data" && top != "audio" && top != "fonts") name = folder + "/" + name;
    if (!name.ends_with(ext)) name += ext;
    return name;
}

// Art loaded with all its texels is another texture than the screen's.
std::string CacheKey(const std::string& rel, ArtTexels texels) {
    return texels == ArtTexels::File ? rel + "#file" : rel;
}

std::string Stem(const std::string& rel) { return std::filesystem::path(rel).stem().string(); }

// The caller must have checked that there are four numbers.
Vector4 Numbers4(const nlohmann::json& a) {
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
}

// Border, pivot and texels per unit from the slices.json beside the image,
// keyed by the image's path. The notes give borders as left, top, right,
// bottom (image rows down); sprites keep left, bottom, right, top.
void ApplySliceNotes(Sprite& sprite, const std::string& rel) {
    const std::string folder = std::filesystem::path(rel).parent_path().string();
    // For "art/ui/panel.png" this asks for "art/ui/slices.json". The notes are cached, so sprites
    // in one folder share a single parse.
    auto notes = AssetDatabase::LoadJson(folder + "/slices.json");
    // The key must be known to exist before the lookup below, since operator[] on a const JSON
    // object can't add a missing one.
    if (!notes || !notes->is_object() || !notes->contains(rel)) return;
    const auto& n = (*notes)[rel];
    if (!n.is_object()) return;
    // True only for an array of exactly count numbers. An entry that is missing or malformed is
    // skipped without affecting the others.
    auto numbers = [&](const char* key, size_t count) {
        if (!n.contains(key) || !n[key].is_array() || n[key].size() != count) return false;
        for (const auto& v : n[key])
            if (!v.is_number()) return false;
        return true;
    };
    // Pivot and pixels per unit start from the sprite's current values, so notes that leave them
    // out keep them; a missing border becomes zero.
    Vector2 pivot = sprite.Pivot();
    Vector4 border(0);
    float ppu = sprite.PixelsPerUnit();
    if (numbers("border", 4)) {
        const Vector4 ltrb = Numbers4(n["border"]);
        // Swaps the second and fourth values: notes of [1, 2, 3, 4] become (1, 4, 3, 2).
        border = {ltrb.x, ltrb.w, ltrb.z, ltrb.y};
    }
    if (numbers("pivot", 2)) pivot = {n["pivot"][0].get<float>(), n["pivot"][1].get<float>()};
    if (n.contains("pixelsPerUnit") && n["pixelsPerUnit"].is_number()) ppu = n["pixelsPerUnit"].get<float>();
    sprite.Reset(pivot, ppu, border);
}

}  // namespace

std::string AssetDatabase::Root() { return Paths::AssetRoot(); }

std::string AssetDatabase::PathOf(const std::string& relative) {
    // A refused path gives an empty string, which callers must treat as not found.
    return Safe(relative) ? Paths::Join(Root(), relative) : std::string();
}

bool AssetDatabase::Exists(const std::string& relative) {
    const std::string p = PathOf(relative);
    std::error_code ec;
    // The error_code overload makes file system errors read as "not there" instead of throwing.
    // Directories don't count.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::optional<std::string> AssetDatabase::ReadText(const std::string& relative) {
    if (!Exists(relative)) return std::nullopt;
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not nullopt.
    std::ifstream f(PathOf(relative), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

float AssetDatabase::ArtScale() {
    constexpr float kArtWidth = 1080, kArtHeight = 1920;
    return std::min(1.0f, std::max(static_cast<float>(Screen::Width()) / kArtWidth,
                                   static_cast<float>(Screen::Height()) / kArtHeight));
}

int AssetDatabase::ScreenTexels(int pixels) {
    return std::clamp(static_cast<int>(std::ceil(pixels * static_cast<double>(ArtScale()) - 1e-6)), 1, pixels);
}

std::shared_ptr<Texture2D> AssetDatabase::LoadTexture(const std::string& name, ArtTexels texels) {
    const std::string rel = Normalise(name, "art", ".png");
    const std::string key = CacheKey(rel, texels);
    auto& cache = TheCache().textures;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> tex;
    int w = 0, h = 0;
    // Shipped art never changes: decoded when first drawn, edges bled (cut-out
    // art gets no dark fringes), and its decoded pixels go once on the device.
    if (Exists(rel) && ImageCodec::ReadPngSize(PathOf(rel), w, h)) {
        int tw = w, th = h;
        bool mips = true;
        if (texels == ArtTexels::Screen) {
            tw = ScreenTexels(w);
            th = ScreenTexels(h);
            // A backdrop is never drawn smaller than the screen: no mips needed.
            mips = tw < Screen::Width() || th < Screen::Height();
        }
        tex = Texture2D::FromFileOnDemand(PathOf(rel), mips, 4, tw, th);
    }
    if (tex) {
        tex->SetName(Stem(rel));
        tex->SetWrapMode(TextureWrapMode::Clamp);
        tex->SetFilterMode(FilterMode::Trilinear);
    }
    cache[key] = tex;
    return tex;
}

std::shared_ptr<Sprite> AssetDatabase::LoadSprite(const std::string& name, ArtTexels texels) {
    const std::string rel = Normalise(name, "art", ".png");
    const std::string key = CacheKey(rel, texels);
    auto& cache = TheCache().sprites;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto tex = LoadTexture(rel, texels);
    std::shared_ptr<Sprite> sprite;
    if (tex) {
        sprite = Sprite::Create(tex);
        ApplySliceNotes(*sprite, rel);
        sprite->SetName(Stem(rel));
    }
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<const nlohmann::json> AssetDatabase::LoadJson(const std::string& name) {
    const std::string rel = Normalise(name, "data", ".json");
    auto& c = TheCache();
    if (auto it = c.json.find(rel); it != c.json.end()) return it->second;
    std::shared_ptr<const nlohmann::json> doc;
    if (auto text = ReadText(rel)) {
        std::string why;
        if (auto parsed = JsonReader::Parse(*text, {}, &why))
            doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
        else
            std::fprintf(stderr, "asset %s: %s\n", rel.c_str(), why.c_str());
    }
    c.json[rel] = doc;
    return doc;
}

std::string AssetDatabase::AudioClipPath(const std::string& name) {
    // Unlike Normalise, any slash keeps the name as it is: "click" becomes "audio/click", but
    // "ui/click" is looked up from the root.
    std::string rel = name.find('/') == std::string::npos ? "audio/" + name : name;
    // The name is tried as given first, then with .ogg, then .wav, so the .ogg wins when both
    // exist.
    if (Exists(rel)) return PathOf(rel);
    for (const char* ext : {".ogg", ".wav"})
        if (Exists(rel + ext)) return PathOf(rel + ext);
    return {};
}

void AssetDatabase::ReleaseUnused() {
    auto& c = TheCache();
    // Sprites first: a sprite nobody holds may be the last holder of its texture.
    std::erase_if(c.sprites, [](const auto& e) { return e.second.use_count() <= 1; });
    std::erase_if(c.textures, [](const auto& e) { return e.second.use_count() <= 1; });
}

void AssetDatabase::ClearCache() {
    // Only the cache's references go. Assets still held elsewhere stay alive, and the next load
    // creates a second, separate object.
    auto& c = TheCache();
    c.textures.clear();
    c.sprites.clear();
    c.json.clear();
}

}  // namespace engine
