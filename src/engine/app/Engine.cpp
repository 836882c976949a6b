#include "engine/app/Engine.h"

#include <chrono>
#include <ctime>

#include "engine/core/Redraw.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

Engine::Engine(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
    current_ = this;
    FrameRenderer::SetScreenKeepsPicture(platform_->KeepsPicture());
    // Rigid bodies integrate first in the physics phase, before any other hook.
    AddPhaseHook(FramePhase::Physics, [](float dt) { Physics::Step(dt); });
    // The frame renderer draws first in the render phase, so later hooks (screenshots) see the whole frame.
    AddPhaseHook(FramePhase::Render, [this](float) {
        FrameRenderer::RenderFrame(platform_->Width(), platform_->Height(), Time::FrameCount());
    });
    // Once the new scene holds what it uses, the art only the old one used goes.
    sceneToken_ = SceneManager::sceneLoaded.Add([](const Scene&) { AssetDatabase::ReleaseUnused(); });
}

Engine::~Engine() {
    SceneManager::sceneLoaded.Remove(sceneToken_);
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

void Engine::MarkInput() {
    // A touch that begins, moves or ends, or a key, may change what is shown
    // (a pressed button, a drag); a finger held still does not by itself.
    const Vector2 mouse = Input::MousePosition();
    bool changed = !Input::TextInput().empty() || mouse != lastMouse_ || Input::GetMouseButtonDown(0) ||
                   Input::GetMouseButtonUp(0);
    for (const Touch& t : Input::Touches()) changed = changed || t.phase != TouchPhase::Stationary;
    if (changed) Redraw::Mark();
    lastMouse_ = mouse;
}

void Engine::Tick(float dt) {
    const auto t0 = std::chrono::steady_clock::now();
    // std::clock is the process's CPU time: it counts the rasteriser's threads too.
    const std::clock_t c0 = std::clock();
    if (!platform_->PumpEvents()) quit_ = true;
    Input::BeginFrame();
    MarkInput();
    Time::Advance(dt);
    World::RunPendingStarts();
    World::RunUpdates();
    RoutineScheduler::Step();
    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    World::RunLateUpdates();
    RunHooks(FramePhase::Physics, Time::DeltaTime());
    RunHooks(FramePhase::Render, Time::DeltaTime());
    const auto t1 = std::chrono::steady_clock::now();
    // A frame with nothing new is not drawn, so there is nothing to show either.
    const bool drawn = FrameRenderer::DrewThisFrame() || !platform_->HasGraphics();
    if (drawn) platform_->Present();
    const auto t2 = std::chrono::steady_clock::now();
    RunHooks(FramePhase::PostRender, Time::DeltaTime());
    RoutineScheduler::StepEndOfFrame();
    World::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    const auto t3 = std::chrono::steady_clock::now();
    lastCpu_ = std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
    lastWall_ = std::chrono::duration<double>(t3 - t0).count();
    lastProcessCpu_ = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    if (!drawn) platform_->Idle(1.0f / 60.0f);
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
