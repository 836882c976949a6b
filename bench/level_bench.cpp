// A level's per-frame costs on the offscreen GL context.
//
// BM_PaintStamp: one brush stamp on a 1024 x 1024 paint layer, finished on
// the device each iteration. Its CPU column is the process's CPU (Mesa's
// rasteriser threads included), its time the wall time. Compared in the same
// run with BM_LayerCopy, a whole-layer device copy, the cost a stamp had when
// every stamp rewrote the whole layer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningMeshBuilder.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "lathe/MathExtension.h"
#include "lathe/TurningController.h"
#include "lathe/WorkpieceSettings.h"
#include "play/GameManager.h"
#include "play/PaintShaders.h"
#include "play/PlayScene.h"
#include "play/TurningState.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "play/WorkpieceRenderer.h"

namespace {

engine::SdlPlatform& Context() {
    static auto* platform = new engine::SdlPlatform({.width = 540, .height = 960, .headless = true});
    return *platform;
}

// Waits until the device has done everything queued (a one-texel read-back).
void Finish(engine::RenderTexture& rt) {
    auto probe = engine::RenderTexture::GetTemporary(1, 1);
    engine::Graphics::Blit(rt, probe.get());
    benchmark::DoNotOptimize(engine::Graphics::ReadPixels(*probe));
    engine::RenderTexture::ReleaseTemporary(probe);
}

struct PaintScene {
    spindle::PaintingController* layer = nullptr;
    spindle::Painter* painter = nullptr;
    PaintScene() {
        Context();
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -12});
        camGo->AddComponent<engine::Camera>()->fieldOfView = 30;

        // The blank as the lathe builds it: 50 segments around, 40 rings along.
        constexpr int kSegments = 50;
        std::vector<engine::Vector2> edge{{-2, 0}};
        for (int i = 0; i <= 40; ++i) edge.push_back({-2.0f + i * 0.1f, 1.0f});
        edge.push_back({2, 0});
        auto mesh = std::make_shared<engine::Mesh>();
        spindle::SinCosTable::Calculate(kSegments);
        std::vector<spindle::TurningMeshBuilder::EdgeVertexProp> rings;
        spindle::TurningMeshBuilder::Build(*mesh, edge, 0, 0, 4, 1, kSegments, rings);

        engine::GameObject* wp = engine::GameObject::Create("Workpiece");
        wp->AddComponent<engine::MeshFilter>(mesh);
        wp->AddComponent<engine::MeshRenderer>(spindle::PaintShaders::CreateWorkpieceMaterial());
        layer = wp->AddComponent<spindle::PaintingController>();
        painter = engine::GameObject::Create("Painter")->AddComponent<spindle::Painter>();
        painter->uvSpaceMaterial = spindle::PaintShaders::CreateUVSpaceMaterial();
        painter->brushTexture = engine::AssetDatabase::LoadTexture("art/play/brush_soft");
        painter->subject = layer;
    }
    ~PaintScene() { engine::World::Clear(); }
};

void BM_PaintStamp(benchmark::State& state) {
    PaintScene scene;
    // The first stamp compiles the stroke pass: not part of a stamp's cost.
    scene.painter->Paint({0.5f, 0.2f, -0.98f});
    Finish(*scene.layer->mainTexture);
    float t = 0;
    for (auto _ : state) {
        scene.painter->color = engine::Color(t, 0.3f, 1 - t, 1);
        scene.painter->Paint({0.5f, 0.2f, -0.98f});
        Finish(*scene.layer->mainTexture);
        t = t > 1 ? 0 : t + 0.01f;
    }
}
BENCHMARK(BM_PaintStamp)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LayerCopy(benchmark::State& state) {
    PaintScene scene;
    auto copy = scene.layer->GetCopyTexture();
    for (auto _ : state) {
        engine::Graphics::CopyTexture(*copy, *scene.layer->mainTexture);
        Finish(*scene.layer->mainTexture);
    }
}
BENCHMARK(BM_LayerCopy)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// BM_PaintStrokeFrame/<batched>: the eight stamps of one frame along a
// stroke, in one call (one draw, 1) or one call each (eight draws, 0).
void BM_PaintStrokeFrame(benchmark::State& state) {
    PaintScene scene;
    std::vector<engine::Vector3> points;
    for (int k = 0; k < spindle::Painter::STAMPS_PER_DRAW; ++k) points.push_back({0.3f + 0.04f * k, 0.2f, -0.98f});
    scene.painter->Paint(points);
    Finish(*scene.layer->mainTexture);
    float t = 0;
    for (auto _ : state) {
        scene.painter->color = engine::Color(t, 0.3f, 1 - t, 1);
        if (state.range(0)) {
            scene.painter->Paint(points);
        } else {
            for (const auto& p : points) scene.painter->Paint(p);
        }
        Finish(*scene.layer->mainTexture);
        t = t > 1 ? 0 : t + 0.01f;
    }
}
BENCHMARK(BM_PaintStrokeFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// BM_WoodDraw: the play scene's blank, cut into waves, drawn alone into a
// 540 x 960 target with the workpiece shader, its slow wood fields read from
// the baked texture (baked_ms) or worked out per pixel as they used to be
// (worked_out_ms), with a flat colour (flat_ms: the draw without the wood),
// and as the game draws it: the baked shader in runs by grain, each run with
// the variant that leaves the other grain out (grain_runs_ms). The four take
// turns in every iteration, so the machine's load weighs on each alike; CPU
// of every thread per draw, finished on the device.
void BM_WoodDraw(benchmark::State& state) {
    Context();
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -8});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 40;
    auto view = std::make_shared<engine::RenderTexture>(540, 960, 24);
    view->Create();
    cam->targetTexture = view;
    spindle::SinCosTable::Calculate(50);
    engine::GameObject* wp = engine::GameObject::Create("Workpiece");
    wp->transform()->SetLocalEulerAngles({0, 0, 90});  // upright: the blank fills the portrait view
    wp->AddComponent<engine::MeshFilter>();
    auto* controller = wp->AddComponent<spindle::TurningController>();
    controller->width = 3.2f;
    controller->height = 0.8f;
    controller->circumferenceSegmentCount = 50;
    wp->AddComponent<spindle::TurningMeshBuilder>();
    spindle::GridPath waves{spindle::MathExtension::ToVector2i(engine::Vector2(-1.6f, 0))};
    for (int i = 0; i <= 200; ++i) {
        const float t = static_cast<float>(i) / 200;
        const float r = 0.8f * (0.6f + 0.4f * std::cos(t * 9.0f));
        waves.push_back(spindle::MathExtension::ToVector2i(engine::Vector2(-1.6f + 3.2f * t, -r)));
    }
    waves.push_back(spindle::MathExtension::ToVector2i(engine::Vector2(1.6f, 0)));
    controller->SetPolygon(waves);
    auto material = spindle::PaintShaders::CreateWorkpieceMaterial(0.8f);
    auto* whole = wp->AddComponent<engine::MeshRenderer>(material);
    auto* runs = wp->AddComponent<spindle::WorkpieceRenderer>(material);
    const std::shared_ptr<engine::Shader> shaders[] = {
        spindle::PaintShaders::WorkpieceShader(), spindle::PaintShaders::WorkedOutWorkpieceShader(),
        engine::Shader::Find("Unlit/Color"), spindle::PaintShaders::WorkpieceShader()};
    double seconds[4] = {0, 0, 0, 0};
    auto draw = [&](int which) {
        material->SetShader(shaders[which]);
        whole->SetEnabled(which != 3);
        runs->SetEnabled(which == 3);
        const double t0 = ProcessCpuSeconds();
        engine::FrameRenderer::RenderCamera(*cam);
        Finish(*view);
        seconds[which] += ProcessCpuSeconds() - t0;
    };
    for (int which = 0; which < 4; ++which) draw(which);  // compiles each once
    for (double& s : seconds) s = 0;
    for (auto _ : state)
        for (int which = 0; which < 4; ++which) draw(which);
    const auto n = static_cast<double>(state.iterations());
    state.counters["baked_ms"] = seconds[0] * 1e3 / n;
    state.counters["worked_out_ms"] = seconds[1] * 1e3 / n;
    state.counters["flat_ms"] = seconds[2] * 1e3 / n;
    state.counters["grain_runs_ms"] = seconds[3] * 1e3 / n;
    // The wood's own cost, baked against worked out, and in grain runs against whole.
    state.counters["wood_ratio"] = (seconds[0] - seconds[2]) / std::max(seconds[1] - seconds[2], 1e-9);
    state.counters["runs_ratio"] = (seconds[3] - seconds[2]) / std::max(seconds[0] - seconds[2], 1e-9);
    engine::World::Clear();
}
BENCHMARK(BM_WoodDraw)->Iterations(200)->Unit(benchmark::kMillisecond);

// BM_TurningFrame: one whole engine frame of the turning stage in the real
// play scene (update, the chisel's cut, mesh and projection rebuilds, render
// and read-back of the finished frame) with a 500-vertex profile. The
// chisel moves every frame so every frame cuts.
class BorrowedPlatform : public engine::Platform {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    int Width() const override { return Context().Width(); }
    int Height() const override { return Context().Height(); }
    bool HasGraphics() const override { return true; }
    float FrameSeconds() override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }
};

spindle::GridPath WavyProfile(int vertices, float width, float height) {
    // A ring in the profile's layout: axis at the ends, a wavy outer surface.
    spindle::GridPath ring;
    const float half = width * 0.5f;
    ring.push_back(spindle::MathExtension::ToVector2i(engine::Vector2(-half, 0)));
    const int surface = vertices - 2;
    for (int i = 0; i < surface; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(surface - 1);
        const float x = -half + width * t;
        const float r = height * (0.8f + 0.15f * std::sin(t * 40.0f));
        ring.push_back(spindle::MathExtension::ToVector2i(engine::Vector2(x, -r)));
    }
    ring.push_back(spindle::MathExtension::ToVector2i(engine::Vector2(half, 0)));
    return ring;
}

void BM_TurningFrame(benchmark::State& state) {
    Context();
    engine::Screen::SetSize(540, 960);
    engine::Time::Reset();
    engine::PreferenceStore::OpenDefault(":memory:");
    {
        engine::Engine eng(std::make_unique<BorrowedPlatform>());
        spindle::PlayScene::Build(0);
        eng.Tick(1.0f / 60.0f);
        eng.Tick(1.0f / 60.0f);
        auto* gm = spindle::GameManager::Instance();
        auto* wood = gm->targetGo->GetComponent<spindle::TurningController>();
        const auto& ws = spindle::WorkpieceSettings::Default();
        wood->SetPolygon(WavyProfile(500, ws.width, ws.height));
        for (int i = 0; i < 5; ++i) eng.Tick(1.0f / 60.0f);
        auto* turning = gm->CurrentAs<spindle::TurningState>();
        engine::Transform* chisel = turning->chiselGo->transform();
        int frame = 0;
        for (auto _ : state) {
            // Sweep the tip across the crests of the waves: every frame cuts a
            // little, and the profile keeps its fine detail.
            const float x = -1.2f + 2.4f * static_cast<float>(frame % 240) / 240.0f;
            const float tipY = -ws.height * 0.93f;
            chisel->SetPosition({x, tipY - 1.0f, 0});
            eng.Tick(1.0f / 60.0f);
            ++frame;
        }
        state.counters["profile_vertices"] = static_cast<double>(wood->Polygon() ? wood->Polygon()->size() : 0);
    }
    engine::PreferenceStore::CloseDefault();
}
BENCHMARK(BM_TurningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
