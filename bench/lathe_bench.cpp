// One turning frame: the chisel's sweep, the box and contact tests, the cut,
// the edge extraction, the lathe mesh rebuild with its normals and the flat
// projection rebuild, for profiles of 4 to 2,000 vertices at 50 segments.
// Each row reports microseconds per frame and, as the memory floor, the time
// the same run takes to memcpy the bytes the rebuild writes (mesh arrays,
// projection arrays, edge and boxes): `ratio` = frame / memcpy. `allocs` counts
// heap allocations per frame (the clipping library's own included). The
// BM_Phase rows split the 500- and 2,000-vertex frames into their steps:
// 0 sweep and boxes, 1 pattern test, 3 the cut on the stretch under the tool,
// 4 layout and edge, 5 the mesh with its normals, 6 the projection; and, for
// comparison, what the frame used to do instead: 2 the cut of the whole ring
// and 7 the engine's generic normal recalculation from the triangles.
// operator new is replaced below to count allocations; GCC cannot see that
// the matching delete frees with free() on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "lathe/BackupPattern.h"
#include "lathe/ChiselShape.h"
#include "lathe/GridClip.h"
#include "lathe/ProfileRing.h"
#include "lathe/SinCosTable.h"
#include "lathe/StretchCut.h"
#include "lathe/TouchDragChisel.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningController.h"
#include "lathe/TurningMeshBuilder.h"
#include "lathe/TurningMeshProjectionBuilder.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace spindle;

constexpr int kSegments = 50;
constexpr float kWidth = 3.2f, kHeight = 0.8f;

// A carved-looking profile with `n` vertices: the blank's ends, and n - 2
// vertices along a gently waving, finely cut surface between them.
GridPath Profile(int n) {
    const auto half = static_cast<ClipperLib::cInt>(kWidth * 0.5f * MathExtension::GridScale);
    const auto radius = static_cast<double>(kHeight * MathExtension::GridScale);
    GridPath ring{{-half, 0}};
    const int surface = n - 2;
    for (int k = 0; k < surface; ++k) {
        const double t = surface > 1 ? static_cast<double>(k) / (surface - 1) : 0.0;
        const double x = -static_cast<double>(half) + t * 2.0 * static_cast<double>(half);
        // A small fixed jitter keeps neighbouring vertices off one line, so the
        // clipping library keeps them all.
        const double jitter = static_cast<double>((static_cast<unsigned>(k) * 2654435761u >> 9) % 7) - 3.0;
        const double r = surface > 2 ? radius - 140.0 - 120.0 * std::sin(x / 310.0) + jitter : radius;
        ring.push_back({static_cast<ClipperLib::cInt>(x), -static_cast<ClipperLib::cInt>(r)});
    }
    ring.push_back({half, 0});
    return ring;
}

const std::vector<Vector2> kRoundNose = {{0.1083f, -0.1083f},  {0.0938f, -0.0542f},  {0.0542f, -0.0146f}, {0.0f, 0.0f},
                                         {-0.0542f, -0.0146f}, {-0.0938f, -0.0542f}, {-0.1083f, -0.1083f}};
const Vector2 kFrom{0.013f, -0.70f}, kTo{0.013f, -0.68f};  // a contact-speed push of 0.02

// The profile with the groove the chisel has already cut up to where the
// measured frame starts.
GridPath Groove(const GridPath& profile) {
    GridPath sweep;
    BoundingBox bound;
    TurningChisel::BuildSweep(kRoundNose, {kFrom.x, -1.0f}, kFrom, sweep, bound);
    GridPaths cut;
    GridClip::Execute(ClipperLib::ctDifference, profile, sweep, cut);
    GridPath ring = cut.front();
    ProfileRing::Normalize(ring);
    return ring;
}

// The scene of one turning frame: a workpiece with its two mesh builders, a
// round-nose chisel below it and the first shipped pattern in play.
struct Scene {
    std::unique_ptr<engine::Engine> engine;
    TurningController* workpiece = nullptr;
    TurningChisel* chisel = nullptr;
    TurningMeshBuilder* builder = nullptr;
    TurningMeshProjectionBuilder* projection = nullptr;
    GridPath start;

    explicit Scene(int vertices) : start(Groove(Profile(vertices))) {
        engine::Time::Reset();
        engine::Paths::SetAssetRoot(engine::Paths::FindAssetRoot());
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>());
        PatternShape::Current = BackupPattern::Default().backupNormalPatterns.front().get();
        auto* go = engine::GameObject::Create("Workpiece");
        workpiece = go->AddComponent<TurningController>();
        workpiece->width = kWidth;
        workpiece->height = kHeight;
        workpiece->circumferenceSegmentCount = kSegments;
        builder = go->AddComponent<TurningMeshBuilder>();
        projection = engine::GameObject::Create("Projection")->AddComponent<TurningMeshProjectionBuilder>();
        projection->controller = workpiece;
        auto* tool = engine::GameObject::Create("Chisel");
        tool->AddComponent<ChiselShape>()->points = {{0.1083f, -0.1083f}, {0.0938f, -0.0542f},  {0.0542f, -0.0146f},
                                                     {0.0f, 0.0f},        {-0.0542f, -0.0146f}, {-0.0938f, -0.0542f},
                                                     {-0.1083f, -0.1083f}};
        tool->AddComponent<TouchDragChisel>();
        chisel = tool->AddComponent<TurningChisel>();
        chisel->SetSubject(workpiece);
        engine->Tick(1.0f / 60.0f);
        Restore();
    }
    ~Scene() { PatternShape::Current = nullptr; }

    // Back to the starting profile and chisel position, outside the timing.
    void Restore() {
        workpiece->AdoptPolygon(GridPath(start));
        workpiece->ExtractEdge();
        chisel->ChangePosition({kFrom, 0});
        chisel->transform()->SetPosition({kTo, 0});
    }
    size_t BytesWritten() const {
        const engine::Mesh& m = *builder->Mesh();
        const engine::Mesh& p = *projection->Mesh();
        const size_t v = m.VertexCount(), l = workpiece->Edge().size();
        return v * (sizeof(Vector3) * 2 + sizeof(Vector2) * 2) + m.Triangles().size() * sizeof(int) +
               p.VertexCount() * sizeof(Vector3) + p.Triangles().size() * sizeof(int) + l * sizeof(Vector2) +
               workpiece->Bounds().size() * sizeof(BoundingBox);
    }
};

// Microseconds one memcpy of `bytes` takes, measured over at least 20 ms.
double MemcpyMicros(size_t bytes) {
    std::vector<char> src(bytes, 1), dst(bytes);
    using Clock = std::chrono::steady_clock;
    long reps = 0;
    const auto t0 = Clock::now();
    auto t1 = t0;
    do {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        ++reps;
        t1 = Clock::now();
    } while (t1 - t0 < std::chrono::milliseconds(20));
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / static_cast<double>(reps);
}

void BM_TurningFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    long allocs = 0;
    double frameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const long before = g_allocations.load(std::memory_order_relaxed);
        scene.chisel->LateUpdate();
        allocs += g_allocations.load(std::memory_order_relaxed) - before;
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!scene.chisel->Contacting() || *scene.workpiece->Polygon() == scene.start)
        state.SkipWithError("the chisel did not cut");
    const auto iterations = static_cast<double>(state.iterations());
    const size_t bytes = scene.BytesWritten();
    const double floorUs = MemcpyMicros(bytes);
    const double frameUs = frameSeconds * 1e6 / iterations;
    state.counters["vertices_in"] = static_cast<double>(scene.start.size());
    state.counters["vertices_out"] = static_cast<double>(scene.workpiece->Polygon()->size());
    state.counters["mesh_vertices"] = static_cast<double>(scene.builder->Mesh()->VertexCount());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frame_us"] = frameUs;
    state.counters["memcpy_us"] = floorUs;
    state.counters["ratio"] = frameUs / floorUs;
    state.counters["allocs"] = static_cast<double>(allocs) / iterations;
}
BENCHMARK(BM_TurningFrame)->Arg(4)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The steps of the frame, each alone on the same scene.
enum Phase {
    kSweepAndBoxes,
    kPatternTest,
    kWholeRingCut,
    kStretchCut,
    kLayoutAndEdge,
    kMeshWithNormals,
    kProjection,
    kGenericNormals
};

void BM_Phase(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const auto phase = static_cast<Phase>(state.range(1));
    const std::vector<Vector2> outline = {{0.1083f, -0.1083f},  {0.0938f, -0.0542f},  {0.0542f, -0.0146f}, {0.0f, 0.0f},
                                          {-0.0542f, -0.0146f}, {-0.0938f, -0.0542f}, {-0.1083f, -0.1083f}};
    GridPath sweep;
    BoundingBox bound;
    TurningChisel::BuildSweep(outline, kFrom, kTo, sweep, bound);
    GridPaths scratch, cut;
    GridClip::Execute(ClipperLib::ctDifference, scene.start, sweep, cut);
    GridPath kept = cut.front();
    ProfileRing::Normalize(kept);
    engine::Mesh mesh;
    std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
    scene.workpiece->AdoptPolygon(GridPath(kept));
    scene.workpiece->ExtractEdge();
    const std::vector<Vector2> edge = scene.workpiece->Edge();
    TurningMeshBuilder::Build(mesh, edge, 0, 0, kWidth, kHeight, kSegments, rings);
    StretchCut stretch;
    if (phase == kStretchCut && !stretch.Find(scene.start, sweep, 0)) state.SkipWithError("the stretch was declined");
    long allocs = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        switch (phase) {
            case kSweepAndBoxes:
                TurningChisel::BuildSweep(outline, kFrom, kTo, sweep, bound);
                benchmark::DoNotOptimize(scene.workpiece->OverlapChisel(bound));
                break;
            case kPatternTest:
                benchmark::DoNotOptimize(GridClip::Intersects(sweep, PatternShape::Current->DownPolygon(), scratch));
                break;
            case kWholeRingCut: {
                GridClip::Execute(ClipperLib::ctDifference, scene.start, sweep, cut);
                double left = 0;
                for (const auto& ring : cut) left += ClipperLib::Area(ring);
                benchmark::DoNotOptimize(ClipperLib::Area(scene.start) - left);
                break;
            }
            case kLayoutAndEdge: {
                GridPath ring = cut.front();  // the copy stands for the library's fresh result
                ProfileRing::Normalize(ring);
                benchmark::DoNotOptimize(ProfileRing::StraddlesCentre(ring, {0, 0}));
                scene.workpiece->AdoptPolygon(std::move(ring));
                scene.workpiece->ExtractEdge();
                break;
            }
            case kMeshWithNormals:
                TurningMeshBuilder::Build(mesh, edge, 0, 0, kWidth, kHeight, kSegments, rings);
                break;
            case kGenericNormals: mesh.RecalculateNormals(); break;
            case kProjection: scene.projection->UpdateMesh(); break;
            case kStretchCut:
                benchmark::DoNotOptimize(stretch.Find(scene.start, sweep, 0));
                benchmark::DoNotOptimize(stretch.Removed());
                break;
        }
        allocs += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Phase)
    ->ArgsProduct({{500, 2000},
                   {kSweepAndBoxes, kPatternTest, kWholeRingCut, kStretchCut, kLayoutAndEdge, kMeshWithNormals,
                    kProjection, kGenericNormals}})
    ->ArgNames({"vertices", "phase"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
