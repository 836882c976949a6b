#include "engine/app/SdlPlatform.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

#include "engine/app/AppLifecycle.h"
#include "engine/core/Redraw.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {

SdlPlatform::SdlPlatform(const PlatformConfig& config) : headless_(config.headless) {
    // The video driver is chosen inside SDL_Init, so this hint has to be set first.
    if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context; setting them later would
    // have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!headless_) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen && !headless_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) throw std::runtime_error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw std::runtime_error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    // Headless runs do not wait for a display refresh; windowed ones sync to it.
    SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
    Graphics::OnContextCreated();
    // Gives the first FrameSeconds call a starting point.
    lastCounter_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    if (context_) {
        // Runs while the context still exists, so GL objects can still be reached.
        Graphics::OnContextLost();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // Shuts down every SDL subsystem, audio included; AudioDevice::Ensure detects that and
    // reopens.
    SDL_Quit();
}

bool SdlPlatform::PumpEvents() {
    bool running = true;
    SDL_Event e;
    // Screen positions have their origin at the bottom left.
    auto mouseAt = [&](int x, int y) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(width_) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(height_) / wh : 1.0f;
        return Vector2(x * sx, height_ - y * sy);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_GetDrawableSize(window_, &width_, &height_);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppLifecycle::NotifyFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppLifecycle::NotifyFocus(true);
                // Shown again, uncovered or resized: the window needs its picture back.
                Redraw::MarkWhole();
                break;
            case SDL_APP_WILLENTERBACKGROUND: AppLifecycle::NotifyPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: AppLifecycle::NotifyPause(false); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Push({0, PointerAction::Down, mouseAt(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Push({0, PointerAction::Up, mouseAt(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION: Input::Push({0, PointerAction::Move, mouseAt(e.motion.x, e.motion.y)}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                        : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                 : PointerAction::Move;
                const Vector2 p(e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_);
                Input::Push({static_cast<int>(e.tfinger.fingerId % 1000) + 1, a, p});
                break;
            }
            case SDL_KEYDOWN:
                // Backspace repeats while held, as editing expects.
                if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE)
                    Input::PushKey(static_cast<int>(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
            default: break;
        }
    }
    // Text events only while a field wants them (phones show the keyboard then).
    if (Input::TextInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Input::TextInputActive())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    return running;
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(window_);
    // The offscreen driver's swap does not end the frame for the software
    // rasteriser; without it every frame's commands (and the vertex buffers
    // they orphan) pile up.
    if (headless_) glFinish();
}

void SdlPlatform::Idle(float seconds) {
    // Vsync paced drawn frames; an undrawn one sleeps until its time or the next event.
    if (headless_ || seconds <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0f));
}

float SdlPlatform::FrameSeconds() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Subtracting as integers first keeps the precision a large counter would lose as a float.
    const float dt = static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return dt;
}

}  // namespace engine
