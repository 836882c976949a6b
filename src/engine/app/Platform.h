#pragma once
// What a platform backend must provide. SdlPlatform is the real one (a window,
// or SDL's offscreen driver for --headless); NullPlatform has no window and no
// GL, for logic tests.
#include <string>

namespace engine {

struct PlatformConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool headless = false;
    std::string title = "Spindle";
};

class Platform {
public:
    virtual ~Platform() = default;
    // Moves window and pointer events into Input; false once the user quits.
    virtual bool PumpEvents() = 0;
    // Shows the frame that was just drawn.
    virtual void Present() = 0;
    // A frame with nothing to draw: a window waits up to `seconds` for an event
    // instead of spinning (the screen keeps the last frame). Headless runs go on at once.
    virtual void Idle(float seconds) { (void)seconds; }
    // Drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // A GL ES 3 context is current.
    virtual bool HasGraphics() const = 0;
    // Seconds since the previous call (wall clock).
    virtual float FrameSeconds() = 0;
    virtual bool IsHeadless() const = 0;
    // Whether the screen holds its picture from one presented frame to the
    // next (an off-screen surface), so a frame may redraw only what changed.
    virtual bool KeepsPicture() const { return false; }
};

// No window, no GL: only for logic tests and benchmarks.
class NullPlatform : public Platform {
public:
    NullPlatform(int w = 1080, int h = 1920) : w_(w), h_(h) {}
    bool PumpEvents() override { return true; }
    void Present() override {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    bool HasGraphics() const override { return false; }
    float FrameSeconds() override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }

private:
    int w_, h_;
};

}  // namespace engine
