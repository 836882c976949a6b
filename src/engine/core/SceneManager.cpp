/*
 * Keeps scene builders in a registry and holds at most one queued scene change, where a later
 * request replaces an earlier one. LoadScene only records the name; ProcessPendingLoad does the
 * switch.
 */
#include "engine/core/SceneManager.h"

#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/World.h"

namespace engine {

namespace {
struct Entry {
    int index;
    SceneManager::Builder builder;
};
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> r;
    return r;
}
Scene g_active;
std::optional<std::string> g_pending;
}  // namespace

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    Registry()[name] = Entry{buildIndex, std::move(builder)};
}

bool SceneManager::Has(const std::string& name) { return Registry().count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        std::fprintf(stderr, "unknown scene '%s'\n", name.c_str());
        return false;
    }
    g_pending = name;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    for (auto& [name, e] : Registry())
        if (e.index == buildIndex) return LoadScene(name);
    return false;
}

Scene SceneManager::GetActiveScene() { return g_active; }
bool SceneManager::HasPendingLoad() { return g_pending.has_value(); }

void SceneManager::ProcessPendingLoad() {
    if (!g_pending) return;
    const std::string name = *g_pending;
    // Cleared before the builder runs, so a LoadScene call from the builder or a sceneLoaded
    // listener stays queued for the next ProcessPendingLoad.
    g_pending.reset();
    World::DestroySceneObjects();
    const Entry& e = Registry().at(name);
    // Set before the builder runs, so code called from it already sees the new scene through
    // GetActiveScene.
    g_active = Scene{name, e.index};
    e.builder();
    sceneLoaded.Invoke(g_active);
}

void SceneManager::ClearRegistry() {
    Registry().clear();
    g_active = Scene{};
    g_pending.reset();
}

}  // namespace engine
