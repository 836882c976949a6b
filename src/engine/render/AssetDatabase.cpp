#include "engine/render/AssetDatabase.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;
};
Cache& TheCache() {
    static auto* c = new Cache;
    return *c;
}

bool Safe(const std::string& rel) {
    if (rel.empty()) return false;
    const std::filesystem::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// "coin" -> "art/coin.png"; a name with a folder keeps it.
std::string Normalise(std::string name, const std::string& folder, const std::string& ext) {
    if (name.find('/') == std::string::npos) name = folder + "/" + name;
    if (!name.ends_with(ext)) name += ext;
    return name;
}

std::string Stem(const std::string& rel) { return std::filesystem::path(rel).stem().string(); }

}  // namespace

std::string AssetDatabase::Root() {
    const std::string& r = Paths::AssetRoot();
    return r.empty() ? std::string(SPINDLE_ASSET_DIR) : r;
}

std::string AssetDatabase::PathOf(const std::string& relative) {
    return Safe(relative) ? Paths::Join(Root(), relative) : std::string();
}

bool AssetDatabase::Exists(const std::string& relative) {
    const std::string p = PathOf(relative);
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::optional<std::string> AssetDatabase::ReadText(const std::string& relative) {
    if (!Exists(relative)) return std::nullopt;
    std::ifstream f(PathOf(relative), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::shared_ptr<Texture2D> AssetDatabase::LoadTexture(const std::string& name) {
    const std::string rel = Normalise(name, "art", ".png");
    auto& cache = TheCache().textures;
    if (auto it = cache.find(rel); it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> tex;
    if (Exists(rel)) tex = Texture2D::FromFile(PathOf(rel), true);
    if (tex) {
        // Art is cut out: clamp at the edges, smooth when scaled, no dark fringes.
        tex->SetName(Stem(rel));
        tex->SetWrapMode(TextureWrapMode::Clamp);
        tex->SetFilterMode(FilterMode::Trilinear);
        tex->BleedTransparentEdges();
    }
    cache[rel] = tex;
    return tex;
}

std::shared_ptr<Sprite> AssetDatabase::LoadSprite(const std::string& name) {
    const std::string rel = Normalise(name, "art", ".png");
    auto& cache = TheCache().sprites;
    if (auto it = cache.find(rel); it != cache.end()) return it->second;
    auto tex = LoadTexture(rel);
    std::shared_ptr<Sprite> sprite;
    if (tex) {
        Vector2 pivot(0.5f);
        Vector4 border(0);
        float ppu = 100;
        auto meta = LoadJson("sprites");
        const std::string key = Stem(rel);
        if (meta && meta->is_object() && meta->contains(key)) {
            const auto& m = (*meta)[key];
            if (m.contains("pivot") && m["pivot"].is_array() && m["pivot"].size() == 2)
                pivot = {m["pivot"][0].get<float>(), m["pivot"][1].get<float>()};
            if (m.contains("border") && m["border"].is_array() && m["border"].size() == 4)
                border = {m["border"][0].get<float>(), m["border"][1].get<float>(), m["border"][2].get<float>(),
                          m["border"][3].get<float>()};
            if (m.contains("pixelsPerUnit") && m["pixelsPerUnit"].is_number()) ppu = m["pixelsPerUnit"].get<float>();
        }
        sprite = Sprite::Create(tex, {}, pivot, ppu, border);
        sprite->SetName(key);
    }
    cache[rel] = sprite;
    return sprite;
}

std::shared_ptr<const nlohmann::json> AssetDatabase::LoadJson(const std::string& name) {
    const std::string rel = Normalise(name, "data", ".json");
    auto& c = TheCache();
    if (auto it = c.json.find(rel); it != c.json.end()) return it->second;
    std::shared_ptr<const nlohmann::json> doc;
    if (auto text = ReadText(rel)) {
        try {
            doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
        } catch (const nlohmann::json::exception& e) { std::fprintf(stderr, "asset %s: %s\n", rel.c_str(), e.what()); }
    }
    c.json[rel] = doc;
    return doc;
}

std::string AssetDatabase::AudioClipPath(const std::string& name) {
    std::string rel = name.find('/') == std::string::npos ? "audio/" + name : name;
    if (Exists(rel)) return PathOf(rel);
    for (const char* ext : {".ogg", ".wav"})
        if (Exists(rel + ext)) return PathOf(rel + ext);
    return {};
}

void AssetDatabase::ClearCache() {
    auto& c = TheCache();
    c.textures.clear();
    c.sprites.clear();
    c.json.clear();
}

}  // namespace engine
