/*
 * Drives the game one frame at a time. Run picks the time step and calls Tick, which advances the
 * world, routines and tweens, then runs the hooks of each phase around presenting. Physics and the
 * renderer are ordinary hooks, first in their phases because the constructor registers them before
 * a caller can add more.
 */
#include "engine/app/Engine.h"

#include <chrono>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

Engine::Engine(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
    current_ = this;
    // Rigid bodies integrate first in the physics phase, before any other hook.
    AddPhaseHook(FramePhase::Physics, [](float dt) { Physics::Step(dt); });
    // The frame renderer draws first in the render phase, so later hooks (screenshots) see the whole frame.
    AddPhaseHook(FramePhase::Render, [this](float) {
        FrameRenderer::RenderFrame(platform_->Width(), platform_->Height(), Time::FrameCount());
    });
}

// The body runs before the members are destroyed, so the platform still exists while the world is
// cleared.
Engine::~Engine() {
    World::Clear();
    Tweens::KillAll(false);
    RoutineScheduler::Clear();
    if (current_ == this) current_ = nullptr;
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void(float)> hook) {
    hooks_.emplace_back(phase, std::move(hook));
}

// Hooks run in the order they were added. A hook must not call AddPhaseHook, since growing the
// vector would invalidate this loop.
void Engine::RunHooks(FramePhase phase, float dt) {
    for (auto& [p, hook] : hooks_)
        if (p == phase) hook(dt);
}

void Engine::Tick(float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    // A quit request does not cut the frame short; Run checks the flag before starting the next
    // one.
    if (!platform_->PumpEvents()) quit_ = true;
    Input::BeginFrame();
    Time::Advance(dt);
    World::RunPendingStarts();
    World::RunUpdates();
    RoutineScheduler::Step();
    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    World::RunLateUpdates();
    RunHooks(FramePhase::Physics, Time::DeltaTime());
    RunHooks(FramePhase::Render, Time::DeltaTime());
    const auto t1 = std::chrono::steady_clock::now();
    platform_->Present();
    const auto t2 = std::chrono::steady_clock::now();
    RunHooks(FramePhase::PostRender, Time::DeltaTime());
    RoutineScheduler::StepEndOfFrame();
    World::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    // Leaves out t1 to t2, the time in Present, which may wait for the display.
    lastCpu_ = std::chrono::duration<double>((t1 - t0) + (std::chrono::steady_clock::now() - t2)).count();
}

void Engine::Run(uint64_t maxFrames, float fixedStep) {
    // Discards the time since startup, which would otherwise become the first frame's step.
    platform_->FrameSeconds();
    for (uint64_t frame = 0; !quit_ && (maxFrames == 0 || frame < maxFrames); ++frame) {
        const float measured = platform_->FrameSeconds();
        Tick(fixedStep > 0 ? fixedStep : measured);
    }
}

}  // namespace engine
