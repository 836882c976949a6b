#include "engine/storage/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string g_override, g_resolved, g_assets;

std::string Resolve() {
    if (!g_override.empty()) return g_override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spindle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spindle";
    return "spindle-data";
}
}  // namespace

void Paths::SetOverride(const std::string& dir) {
    g_override = dir;
    // Forgets the cached path, so the next PersistentDataPath call resolves again.
    g_resolved.clear();
}

const std::string& Paths::PersistentDataPath() {
    if (g_resolved.empty()) {
        // Trimming stops at one character: "/data//" becomes "/data", but "/" stays "/".
        g_resolved = Resolve();
        while (g_resolved.size() > 1 && g_resolved.back() == '/') g_resolved.pop_back();
    }
    std::error_code ec;
    std::filesystem::create_directories(g_resolved, ec);
    return g_resolved;
}

void Paths::SetAssetRoot(const std::string& dir) { g_assets = dir; }

const std::string& Paths::AssetRoot() {
    if (g_assets.empty()) {
        const char* env = std::getenv("SPINDLE_ASSET_DIR");
        g_assets = env && *env ? std::string(env) : FindAssetRoot();
    }
    return g_assets;
}

std::string Paths::FindAssetRoot() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path exeDir(base);
    SDL_free(base);
    for (const auto& dir : {exeDir / "assets", exeDir / ".." / "share" / "spindle"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / "data" / "patterns.json", ec))
            return std::filesystem::weakly_canonical(dir, ec).string();
    }
    return {};
}

std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

}  // namespace engine
