// Whole game frames on the offscreen GL context at 540 x 960, each scene in
// the state a player sees it in.
//
// BM_Scene/<scene>: frames of a settled scene. Counters per frame:
//   wall_ms, wall_p99_ms   the whole frame, presenting included
//   process_cpu_ms         CPU of every thread of the process (Mesa's
//                          rasteriser threads included), so the figure does
//                          not hide work that ran beside the engine's thread
//   drawn_pct              frames that drew anything (an idle screen should draw none)
//   draw_calls             per drawn frame
//   rss_mb, live_textures  resident memory and textures alive after the frames
// Run with LP_NUM_THREADS=1 as well for figures that do not swing with the
// machine's load. The scenes: the widget gallery (idle: nothing moves), the
// gallery with its animated character (drawn every frame), the play scene's
// turning stage (the blank spins), and the play scene after its stages were
// skipped (its results panel).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "play/GameManager.h"
#include "play/PlayScene.h"
#include "play/UIManager.h"
#include "services/Services.h"
#include "ui/GalleryStage.h"
#include "ui/UiGallery.h"

namespace {

double ResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return static_cast<double>(kb) / 1024.0;
        }
        in.ignore(4096, '\n');
    }
    return -1;
}

struct Run {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    explicit Run(const std::string& scene) {
        dir = std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::Paths::SetAssetRoot(engine::Paths::FindAssetRoot());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
        engine::Time::Reset();
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::SdlPlatform>(
            engine::PlatformConfig{.width = 540, .height = 960, .headless = true}));
        spindle::ServiceOptions services;
        services.dataDir = dir.string();
        services.ads = "reward=1,inter=1";
        spindle::Services::Configure(services);
        spindle::Services::EnsureCreated();
        engine::SceneManager::Register(spindle::UiGallery::kSceneName, 100, [] { spindle::UiGallery::Build(); });
        engine::SceneManager::Register(spindle::PlayScene::kSceneName, spindle::PlayScene::kBuildIndex,
                                       [] { spindle::PlayScene::Build(0); });
        engine::SceneManager::LoadScene(scene);
        engine::SceneManager::ProcessPendingLoad();
    }
    ~Run() {
        eng.reset();
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) eng->Tick(1.0f / 60.0f);
    }
};

void Measure(benchmark::State& state, Run& run) {
    int drawCalls = 0;
    run.eng->AddPhaseHook(engine::FramePhase::Render, [&](float) { drawCalls = engine::Graphics::Stats().drawCalls; });
    std::vector<double> wall;
    double cpu = 0, drawn = 0, calls = 0;
    for (auto _ : state) {
        run.eng->Tick(1.0f / 60.0f);
        wall.push_back(run.eng->LastFrameWallSeconds());
        cpu += run.eng->LastFrameProcessCpuSeconds();
        if (drawCalls > 0) {
            drawn += 1;
            calls += drawCalls;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    std::sort(wall.begin(), wall.end());
    double sum = 0;
    for (double w : wall) sum += w;
    state.counters["wall_ms"] = sum * 1e3 / n;
    state.counters["wall_p99_ms"] = wall[std::min(wall.size() - 1, static_cast<size_t>(0.99 * n))] * 1e3;
    state.counters["process_cpu_ms"] = cpu * 1e3 / n;
    state.counters["drawn_pct"] = 100.0 * drawn / n;
    state.counters["draw_calls"] = drawn > 0 ? calls / drawn : 0;
    state.counters["rss_mb"] = ResidentMb();
    state.counters["live_textures"] = engine::Texture::LiveCount();
}

void BM_Scene_Gallery(benchmark::State& state) {
    Run run(spindle::UiGallery::kSceneName);
    run.Tick(120);
    Measure(state, run);
}
BENCHMARK(BM_Scene_Gallery)->Iterations(240)->Unit(benchmark::kMillisecond);

// The gallery with its animated stage (the character and her sparkles): these
// frames must keep being drawn.
void BM_Scene_GalleryStage(benchmark::State& state) {
    spindle::GalleryStage::AddToUiGallery();
    Run run(spindle::UiGallery::kSceneName);
    run.Tick(120);
    Measure(state, run);
}
BENCHMARK(BM_Scene_GalleryStage)->Iterations(240)->Unit(benchmark::kMillisecond);

void BM_Scene_Turning(benchmark::State& state) {
    Run run(spindle::PlayScene::kSceneName);
    run.Tick(120);
    Measure(state, run);
}
BENCHMARK(BM_Scene_Turning)->Iterations(240)->Unit(benchmark::kMillisecond);

// The play scene's results panel: the stages skipped by "next" until the panel is up.
void BM_Scene_Results(benchmark::State& state) {
    Run run(spindle::PlayScene::kSceneName);
    run.Tick(60);
    for (int stage = 0; stage < 3; ++stage) {
        if (auto* ui = spindle::UIManager::Instance()) ui->OnNextClicked();
        run.Tick(240);
    }
    run.Tick(600);
    Measure(state, run);
}
BENCHMARK(BM_Scene_Results)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
