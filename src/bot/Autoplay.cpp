#include "bot/Autoplay.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "bot/MissionErrands.h"
#include "bot/PlayerBot.h"
#include "bot/ProgressionErrands.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"

namespace spindle::bot {

namespace {
constexpr int EXIT_PARTIAL_FRAMES_DIFFER = 5;
struct Settings {
    int levels = 0;
    std::string screenshotDir;
    int frameBudget = 20000;
    int firstAction = 0;
    bool checkPartial = false;
};
Settings& Options() {
    // CLI11 writes to these fields during the parse, long after AddOptions has returned, so they
    // need static lifetime.
    static Settings s;
    return s;
}
}  // namespace

void Autoplay::AddOptions(CLI::App& cli) {
    Settings& s = Options();
    cli.add_option("--autoplay", s.levels, "Let the player bot play N levels, printing one JSON line per level");
    cli.add_option("--screenshot-dir", s.screenshotDir, "With --autoplay: one PNG per stage into this folder");
    cli.add_option("--autoplay-budget", s.frameBudget, "With --autoplay: frames one level may take (fails beyond)");
    cli.add_option("--autoplay-first-action", s.firstAction,
                   "With --autoplay: start the results order (claim, claim x3, keep, replay) at this step");
    cli.add_flag("--check-partial-frames", s.checkPartial,
                 "With --autoplay: draw every partially drawn frame whole as well and fail if the two differ");
}

bool Autoplay::Enabled() { return Options().levels > 0; }

int Autoplay::Run(engine::Engine& eng, uint64_t seed, uint64_t maxFrames, float fixedStep) {
    const Settings& s = Options();
    if (!s.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(s.screenshotDir, ec);
    }
    RegisterProgressionErrands();
    MissionErrands::Register();
    engine::GameObject* go = engine::GameObject::Create("PlayerBot");
    engine::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<PlayerBot>();
    bot->Configure({s.levels, s.screenshotDir, s.frameBudget, seed, s.firstAction});
    engine::Ref<PlayerBot> ref(bot);
    // After the frame renderer: the screenshot sees the whole frame.
    eng.AddPhaseHook(engine::FramePhase::Render, [ref, &eng](float) {
        if (PlayerBot* b = ref.Get()) b->AfterRender(eng.GetPlatform().Width(), eng.GetPlatform().Height());
    });
    engine::FrameRenderer::SetCheckPartialFrames(s.checkPartial);
    eng.Run(maxFrames, fixedStep);
    const auto& partial = engine::FrameRenderer::Partial();
    std::fprintf(stderr,
                 "autoplay: frames drawn whole %llu, partly %llu (%.1f %% of the screen on average, in %.2f "
                 "rectangles), of which unchanged %llu\n",
                 static_cast<unsigned long long>(partial.whole), static_cast<unsigned long long>(partial.partial),
                 partial.partial ? 100.0 * partial.pixelShare / static_cast<double>(partial.partial) : 0.0,
                 partial.partial > partial.unchanged
                     ? static_cast<double>(partial.rects) / static_cast<double>(partial.partial - partial.unchanged)
                     : 0.0,
                 static_cast<unsigned long long>(partial.unchanged));
    if (s.checkPartial) {
        std::fprintf(stderr, "autoplay: partial frames checked %llu, differing %llu\n",
                     static_cast<unsigned long long>(partial.checked),
                     static_cast<unsigned long long>(partial.mismatched));
        if (partial.mismatched > 0) return EXIT_PARTIAL_FRAMES_DIFFER;
    }
    PlayerBot* b = ref.Get();
    if (!b) return PlayerBot::EXIT_LEVEL_UNFINISHED;
    if (!b->Done()) {
        std::fprintf(stderr, "autoplay: stopped before the bot was done\n");
        return PlayerBot::EXIT_LEVEL_UNFINISHED;
    }
    return b->ExitCode();
}

}  // namespace spindle::bot
