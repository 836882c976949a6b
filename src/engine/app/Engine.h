#pragma once
// The frame loop. One Engine::Tick(dt) runs, in this order and no other:
//   1. platform events into Input, and Input's per-frame touch phases
//   2. Time advances by dt (scaled, capped)
//   3. pending Starts (components that have not started yet)
//   4. Update of every active, enabled component, in creation order
//   5. routines
//   6. tweens
//   7. LateUpdate
//   8. physics
//   9. rendering (cameras, then canvases by sorting order) and present, only
//      when something visible changed (engine/core/Redraw.h); an idle frame
//      keeps the last picture and lets a window sleep
//  10. end-of-frame routines
//  11. deferred destruction
//  12. a pending scene change
// Headless runs use a fixed step (1/60 s) so every run is reproducible.
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/math/Math.h"

namespace engine {

enum class FramePhase { Physics, Render, PostRender };

class Engine {
public:
    explicit Engine(std::unique_ptr<Platform> platform);
    ~Engine();

    // Runs one frame of `dt` seconds (before scaling).
    void Tick(float dt);
    // Runs frames until quit or `maxFrames` (0: no limit); fixed step when `fixedStep` > 0.
    void Run(uint64_t maxFrames, float fixedStep);
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Systems that run in a phase of the frame (physics, the renderer, screenshots).
    void AddPhaseHook(FramePhase phase, std::function<void(float dt)> hook);

    Platform& GetPlatform() { return *platform_; }
    static Engine* Current() { return current_; }
    // Real seconds spent in the last Tick, excluding presenting.
    double LastFrameCpuSeconds() const { return lastCpu_; }
    // Real seconds of the whole last Tick, presenting included.
    double LastFrameWallSeconds() const { return lastWall_; }
    // CPU seconds the whole process (every thread: the rasteriser's too) spent in the last Tick.
    double LastFrameProcessCpuSeconds() const { return lastProcessCpu_; }

private:
    void RunHooks(FramePhase phase, float dt);
    void MarkInput();
    std::unique_ptr<Platform> platform_;
    std::vector<std::pair<FramePhase, std::function<void(float)>>> hooks_;
    bool quit_ = false;
    double lastCpu_ = 0;
    double lastWall_ = 0;
    double lastProcessCpu_ = 0;
    Vector2 lastMouse_{0, 0};
    uint64_t sceneToken_ = 0;
    static inline Engine* current_ = nullptr;
};

}  // namespace engine
