#pragma once
// Command-line settings of one run.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace spindle {

struct AppOptions {
    bool headless = false;
    uint64_t frames = 0;
    uint64_t seed = 1;
    std::string dataDir;
    std::string scene;
    bool fullscreen = false;
    std::string screenshot;
    int width = 540;
    int height = 960;
    std::string ads;                      // ad network stand-in settings
    std::string games;                    // games service stand-in settings
    std::string consentRegion = "other";  // consent stand-in region: eea | other
    std::string review;                   // review stand-in settings
    std::string remoteConfig;             // remote configuration file
    bool offline = false;                 // start with no network
    int pattern = -1;                     // PlayScene: the pattern id to order
    std::string today;                    // "YYYY-MM-DD": the calendar day the game takes as today
};

// Adds the game's own flags (levels, bot, services) to the command line.
void AddGameOptions(CLI::App& cli, AppOptions& opt);

}  // namespace spindle
