#pragma once
// SDL2 window with an OpenGL ES 3.0 context; with `headless` SDL's offscreen
// driver and Mesa give a real context with no window. The mouse is finger 0;
// SDL finger events are touches with ids from 1.
#include <cstdint>

#include "engine/app/Platform.h"

struct SDL_Window;

namespace engine {

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const PlatformConfig& config);
    ~SdlPlatform() override;
    bool PumpEvents() override;
    void Present() override;
    void Idle(float seconds) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool HasGraphics() const override { return context_ != nullptr; }
    float FrameSeconds() override;
    bool IsHeadless() const override { return headless_; }
    // Headless, the picture is an off-screen surface that presenting leaves as it is.
    bool KeepsPicture() const override { return headless_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool headless_ = false;
    uint64_t lastCounter_ = 0;
};

}  // namespace engine
