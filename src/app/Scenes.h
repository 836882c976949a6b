#pragma once
// The scene registry and the run loop of the game binary.
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace spindle {

// Registers every scene builder with its name and build index.
void RegisterScenes(engine::Engine& eng, const AppOptions& opt);
// The start-up scene (build index 0).
std::string StartScene();
// Runs frames until quit or the frame limit; returns the exit code.
int RunGame(engine::Engine& eng, const AppOptions& opt);

}  // namespace spindle
