#pragma once
// `spindle --autoplay N`: the player bot plays N levels and the run ends with
// its verdict. Its flags join the game's command line.
#include <cstdint>

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace spindle::bot {

class Autoplay {
public:
    // --autoplay N, --screenshot-dir DIR, --autoplay-budget FRAMES.
    static void AddOptions(CLI::App& cli);
    static bool Enabled();
    // Puts the bot in the game, runs frames until it is done (or `maxFrames`,
    // 0 for no limit) with the given step, and returns the exit code.
    static int Run(engine::Engine& eng, uint64_t seed, uint64_t maxFrames, float fixedStep);
};

}  // namespace spindle::bot
