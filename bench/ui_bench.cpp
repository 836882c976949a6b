// A canvas of 300 widgets and 50 texts drawn on a real offscreen GL ES 3
// context (Mesa): draw calls and CPU time per frame. Counters per frame:
//   draw_calls      what the UI submitted after batching
//   unbatched_runs  texture runs in plain hierarchy order (draw calls without regrouping)
//   graphics        graphics drawn (the one-call-per-widget reference)
//   frame_cpu_ms    the engine frame on the CPU, presenting excluded
//   process_cpu_ms  the whole frame's CPU across every thread (the rasteriser's too)
//   drawn_pct       frames that drew anything (a static canvas needs none after the first)
//   ui_cpu_ms       of which the UI pass, submission included (Mesa rasterises on
//                   the CPU, so this holds the "GPU" work too)
//   ui_prepare_ms   of which the engine's own work: layout, meshes, vertices, batching
// BM_EmptyFrame is the same engine and context with no canvas, the reference
// the UI's frame time is compared with; the Animated case rebuilds every bar
// and label each frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace engine;

constexpr int kCells = 50;  // six widgets and one text each

struct Gallery {
    std::vector<Image*> bars;
    std::vector<Text*> labels;
};

// A grid of shop cards: card, inset, icon, bar, badge, button, and a label.
Gallery BuildCanvas() {
    Gallery g;
    Canvas* canvas = UiFactory::CreateCanvas("Bench");
    Transform* root = canvas->transform();
    for (int i = 0; i < kCells; ++i) {
        const float x = -430.0f + (i % 5) * 215.0f, y = 860.0f - static_cast<float>(i / 5) * 190.0f;
        Image* card = UiFactory::CreateImage(root, "card", "panel_card", {200, 180});
        UiFactory::Rect(card)->SetAnchoredPosition({x, y});
        Transform* c = card->transform();
        UiFactory::Rect(UiFactory::CreateImage(c, "inset", "", {160, 70}, Color::Bytes(240, 220, 190), 16))
            ->SetAnchoredPosition({0, 40});
        Image* icon = UiFactory::CreateImage(c, "icon", "icon_coin", {56, 56});
        icon->SetType(ImageType::Simple);
        UiFactory::Rect(icon)->SetAnchoredPosition({-50, 40});
        Image* bar = UiFactory::CreateImage(c, "bar", "", {150, 16}, Color::Bytes(240, 140, 40), 8);
        bar->SetType(ImageType::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.3f + 0.01f * i);
        UiFactory::Rect(bar)->SetAnchoredPosition({0, -5});
        UiFactory::Rect(UiFactory::CreateImage(c, "badge", "", {30, 30}, Color::Bytes(220, 60, 50), 15))
            ->SetAnchoredPosition({80, 75});
        Button* b = UiFactory::CreateButton(c, "buy", "button_green", "", {150, 60});
        UiFactory::Rect(b)->SetAnchoredPosition({0, -55});
        Text* t = UiFactory::CreateText(c, "label", "Item " + std::to_string(i) + " <b>x3</b>", 28, {140, 50},
                                        Color::Bytes(74, 46, 26));
        t->SetOutline(Color::White(), 2);
        UiFactory::Rect(t)->SetAnchoredPosition({20, 40});
        g.bars.push_back(bar);
        g.labels.push_back(t);
    }
    return g;
}

std::unique_ptr<Engine> MakeEngine() {
    Time::Reset();
    return std::make_unique<Engine>(
        std::make_unique<SdlPlatform>(PlatformConfig{.width = 540, .height = 960, .headless = true}));
}

void Report(benchmark::State& state, double draws, double runs, double graphics, double frameCpu, double uiCpu,
            double prepare) {
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["draw_calls"] = benchmark::Counter(draws, avg);
    state.counters["unbatched_runs"] = benchmark::Counter(runs, avg);
    state.counters["graphics"] = benchmark::Counter(graphics, avg);
    state.counters["frame_cpu_ms"] = benchmark::Counter(frameCpu * 1e3, avg);
    state.counters["ui_cpu_ms"] = benchmark::Counter(uiCpu * 1e3, avg);
    state.counters["ui_prepare_ms"] = benchmark::Counter(prepare * 1e3, avg);
}

void ReportWhole(benchmark::State& state, double processCpu, double drawn) {
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["process_cpu_ms"] = benchmark::Counter(processCpu * 1e3, avg);
    state.counters["drawn_pct"] = benchmark::Counter(drawn * 100, avg);
}

void RunFrames(benchmark::State& state, Engine& eng, const std::function<void(int)>& perFrame) {
    int drawCalls = 0;
    eng.AddPhaseHook(FramePhase::Render, [&](float) { drawCalls = Graphics::Stats().drawCalls; });
    eng.Tick(1.0f / 60.0f);  // the first frame rasterises the glyphs
    double draws = 0, runs = 0, graphics = 0, frameCpu = 0, uiCpu = 0, prepare = 0, processCpu = 0, drawn = 0;
    int frame = 0;
    for (auto _ : state) {
        if (perFrame) perFrame(frame++);
        drawCalls = 0;
        eng.Tick(1.0f / 60.0f);
        processCpu += eng.LastFrameProcessCpuSeconds();
        drawn += drawCalls > 0 ? 1 : 0;
        if (drawCalls == 0) continue;  // not drawn: the UI's figures are the last drawn frame's
        const auto& s = UiRenderer::LastStats();
        draws += drawCalls;
        runs += s.unsortedRuns;
        graphics += s.graphics;
        frameCpu += eng.LastFrameCpuSeconds();
        uiCpu += s.cpuSeconds;
        prepare += s.prepareSeconds;
    }
    Report(state, draws, runs, graphics, frameCpu, uiCpu, prepare);
    ReportWhole(state, processCpu, drawn);
}

void BM_UiFrameStatic(benchmark::State& state) {
    auto eng = MakeEngine();
    BuildCanvas();
    RunFrames(state, *eng, nullptr);
}
BENCHMARK(BM_UiFrameStatic)->Unit(benchmark::kMillisecond);

void BM_UiFrameAnimated(benchmark::State& state) {
    auto eng = MakeEngine();
    Gallery g = BuildCanvas();
    RunFrames(state, *eng, [&](int frame) {
        for (size_t i = 0; i < g.bars.size(); ++i) {
            g.bars[i]->SetFillAmount(static_cast<float>((frame + i * 7) % 100) / 100.0f);
            g.labels[i]->SetText(std::to_string((frame * 13 + static_cast<int>(i)) % 1000) + " <b>coins</b>");
        }
    });
}
BENCHMARK(BM_UiFrameAnimated)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    auto eng = MakeEngine();
    RunFrames(state, *eng, nullptr);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The regrouping alone, on the bench canvas's layout (7 graphics in each of 50 cards, 4 textures).
void BM_BatchOrder(benchmark::State& state) {
    std::vector<UiBatchEntry> entries;
    for (int i = 0; i < kCells; ++i) {
        const float x = (i % 5) * 215.0f, y = static_cast<float>(i / 5) * 190.0f;
        entries.push_back({0, {x, y, 200, 180}});            // card
        entries.push_back({1, {x + 20, y + 95, 160, 70}});   // inset (atlas)
        entries.push_back({2, {x + 22, y + 102, 56, 56}});   // icon
        entries.push_back({1, {x + 25, y + 77, 150, 16}});   // bar (atlas)
        entries.push_back({1, {x + 165, y + 150, 30, 30}});  // badge (atlas)
        entries.push_back({3, {x + 25, y + 5, 150, 60}});    // button
        entries.push_back({1, {x + 50, y + 105, 140, 50}});  // label (atlas)
    }
    int runs = 0;
    for (auto _ : state) {
        const auto order = UiBatcher::Order(entries);
        runs = UiBatcher::Runs(entries, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["runs"] = runs;
    state.counters["graphics"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_BatchOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
