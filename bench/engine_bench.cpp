// One engine frame with 1,000 updating objects and 100 running routines.
// Reports nanoseconds per object per frame, against a plain loop over the same
// 1,000 updates through virtual calls (the floor the frame pipeline adds to).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += 90.0f * engine::Time::DeltaTime(); }
    engine::Routine Loop() {
        for (;;) {
            ticks++;
            co_await engine::NextFrame();
        }
    }
    float angle = 0;
    int ticks = 0;
};

constexpr int kObjects = 1000;
constexpr int kRoutines = 100;

void PerObject(benchmark::State& state) {
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects / 1e9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine eng(std::make_unique<engine::NullPlatform>());
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) spinners.push_back(engine::GameObject::Create("obj")->AddComponent<Spinner>());
    for (int i = 0; i < kRoutines; ++i)
        spinners[static_cast<size_t>(i)]->StartRoutine(spinners[static_cast<size_t>(i)]->Loop());
    eng.Tick(1.0f / 60.0f);
    for (auto _ : state) eng.Tick(1.0f / 60.0f);
    PerObject(state);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same updates called straight from a vector.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> comps;
    for (int i = 0; i < kObjects; ++i) comps.push_back(std::make_unique<Spinner>());
    for (auto _ : state) {
        for (auto& c : comps) c->Update();
        benchmark::ClobberMemory();
    }
    PerObject(state);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
