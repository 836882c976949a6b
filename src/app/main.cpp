// Spindle: flags, the scene registry, start.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AppOptions.h"
#include "app/Scenes.h"
#include "engine/app/Engine.h"
#include "engine/app/Screenshot.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "data/PieceExport.h"
#include "data/KeptPieceStore.h"
#include "home/CollectionStore.h"
#include "play/ShippedData.h"
#include "services/AnalyticsManager.h"
#include "ui/SaveStatusNotice.h"

namespace {
int Run(int argc, char** argv);

int ExportPiece(int slot, std::string dir) {
    if (dir.empty()) dir = spindle::PieceExport::DefaultFolder();
    const auto r = spindle::PieceExport::ExportSlot(slot, dir);
    if (!r.ok) {
        std::fprintf(stderr, "spindle: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes, %zu vertices, %zu triangles\n%s: %zu bytes, %zu triangles\n", r.glbPath.c_str(),
                r.glbBytes, r.vertices, r.triangles, r.stlPath.c_str(), r.stlBytes, r.stlTriangles);
    return 0;
}
// Big blocks (decoded art, the rasteriser's textures and buffers) come
// straight from the system and go back to it when freed. Left alone, the
// allocator raises this limit after the first big block is freed and keeps
// the later ones in its heap, which then grows with every scene.
void ReturnBigBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

// A scene change frees most of what the last scene held, in holes all through
// the heap that trimming at its top cannot reach: those pages go back too.
void ReturnFreedPagesAfterEachScene() {
#if defined(__GLIBC__)
    engine::SceneManager::sceneLoaded.Add([](const engine::Scene&) { malloc_trim(0); });
#endif
}
}  // namespace

int main(int argc, char** argv) {
    ReturnBigBlocksToTheSystem();
    // Anything that escapes the game is reported, not a silent abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spindle: %s\n", e.what());
        spindle::AnalyticsManager::ReportFatal(e.what());
    } catch (...) {
        std::fprintf(stderr, "spindle: unexpected failure\n");
        spindle::AnalyticsManager::ReportFatal("unexpected failure");
    }
    return 1;
}

namespace {
int Run(int argc, char** argv) {
    spindle::AppOptions opt;
    CLI::App cli{"Spindle: a wood-turning workshop game"};
    cli.add_flag("--headless", opt.headless, "Run with no window (offscreen GL)");
    cli.add_option("--frames", opt.frames, "Stop after N frames (0: run until closed)");
    cli.add_option("--seed", opt.seed, "Random seed");
    cli.add_option("--data-dir", opt.dataDir, "Folder for player data");
    cli.add_option("--scene", opt.scene, "Scene to start in");
    cli.add_flag("--fullscreen", opt.fullscreen, "Fullscreen window");
    cli.add_option("--screenshot", opt.screenshot, "Write the last frame to this PNG");
    cli.add_option("--width", opt.width, "Window width");
    cli.add_option("--height", opt.height, "Window height");
    int exportSlot = -1;
    std::string exportDir;
    cli.add_option("--export-slot", exportSlot, "Export the kept piece in this slot as .glb and .stl, then exit");
    cli.add_option("--export-dir", exportDir,
                   "With --export-slot: the folder to write to (default <data dir>/exports)");
    spindle::AddGameOptions(cli, opt);
    CLI11_PARSE(cli, argc, argv);

    if (!opt.dataDir.empty()) engine::Paths::SetOverride(opt.dataDir);
    if (exportSlot >= 0) return ExportPiece(exportSlot, exportDir);
    if (engine::Paths::AssetRoot().empty()) {
        std::fprintf(stderr,
                     "spindle: the game's data was not found beside the program (assets/ or ../share/spindle/); "
                     "set SPINDLE_ASSET_DIR to the folder that holds it\n");
        return 1;
    }
    engine::Random::InitState(opt.seed);
    engine::PreferenceStore::OpenDefault(engine::Paths::Join(engine::Paths::PersistentDataPath(), "prefs.db"));
    // A sale or a keep cut short by a death is finished or undone before
    // anything reads the shelves (the sale first: it pays the price stored for
    // the place it freed).
    spindle::CollectionStore::RecoverAtStart();
    spindle::KeptPieceStore::RecoverAtStart();

    engine::PlatformConfig pc;
    pc.width = opt.width;
    pc.height = opt.height;
    pc.fullscreen = opt.fullscreen;
    pc.headless = opt.headless;
    std::unique_ptr<engine::Platform> platform;
    try {
        platform = std::make_unique<engine::SdlPlatform>(pc);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spindle: %s\n", e.what());
        return 1;
    }
    auto engPtr = std::make_unique<engine::Engine>(std::move(platform));
    engine::Engine& eng = *engPtr;
    ReturnFreedPagesAfterEachScene();  // after the engine's own release of the scene's textures
    spindle::RegisterScenes(eng, opt);
    eng.AddPhaseHook(engine::FramePhase::PostRender, [](float dt) { spindle::SaveStatusNotice::Tick(dt); });
    if (const auto damaged = spindle::ShippedData::Check()) {
        std::fprintf(stderr, "spindle: damaged game data: %s\n", damaged->c_str());
        return 3;
    }

    const std::string start = opt.scene.empty() ? spindle::StartScene() : opt.scene;
    if (!engine::SceneManager::LoadScene(start)) return 2;
    engine::SceneManager::ProcessPendingLoad();

    if (!opt.screenshot.empty()) {
        // Taken in the last frame, after the scene is drawn and before it is shown.
        eng.AddPhaseHook(engine::FramePhase::Render, [&](float) {
            if (opt.frames == 0 || engine::Time::FrameCount() < opt.frames) return;
            auto& p = eng.GetPlatform();
            if (!engine::Screenshot::CaptureFramebuffer(p.Width(), p.Height(), opt.screenshot))
                std::fprintf(stderr, "spindle: could not write %s\n", opt.screenshot.c_str());
        });
        if (opt.frames == 0) opt.frames = 60;
    }
    const int rc = spindle::RunGame(eng, opt);
    // Components may write their last state as they are destroyed, so the
    // engine and its objects go before the store closes.
    engPtr.reset();
    engine::PreferenceStore::CloseDefault();
    return rc;
}
}  // namespace
