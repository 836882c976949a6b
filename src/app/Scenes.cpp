#include "app/Scenes.h"

#include <CLI/CLI.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace spindle {

void AddGameOptions(CLI::App& cli, AppOptions& opt) {
    (void)cli;
    (void)opt;
}

void RegisterScenes(engine::Engine& eng, const AppOptions& opt) {
    (void)eng;
    (void)opt;
    engine::SceneManager::Register("Splash", 0, [] { engine::GameObject::Create("Splash"); });
}

std::string StartScene() { return "Splash"; }

int RunGame(engine::Engine& eng, const AppOptions& opt) {
    // Headless runs take a fixed step so they repeat exactly.
    eng.Run(opt.frames, opt.headless ? 1.0f / 60.0f : 0.0f);
    return 0;
}

}  // namespace spindle
