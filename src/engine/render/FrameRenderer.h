#pragma once
// Draws one frame when something visible changed (see Redraw; otherwise the
// last frame stays on screen): completes finished read-backs, clears the screen, draws
// every enabled camera in increasing depth (each into its target: opaque
// renderers by queue, then transparent ones back to front / by sorting order),
// then the overlay passes (the UI's canvases, by sorting order) on the screen.
// The engine calls RenderFrame in its render phase, before any other hook.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class Camera;

// One thing drawn on the screen, for telling which parts of the screen changed
// since the last frame: who drew it, a digest of everything that decides its
// pixels (placement included) and the screen rectangle it may touch.
struct DrawnPart {
    const void* owner = nullptr;
    const void* view = nullptr;  // the camera, for renderers
    uint64_t hash = 0;
    PixelRect rect;
};

class FrameRenderer {
public:
    // Draws the frame for a screen of width x height pixels, when anything changed.
    static void RenderFrame(int width, int height, uint64_t frame);
    // Draws this frame now if RenderFrame skipped it (a screenshot wants the picture in the back buffer).
    static void EnsureDrawn();
    // Whether this frame was drawn (the engine presents only drawn frames).
    static bool DrewThisFrame();
    // Counts the frames asked for (each RenderFrame, and an EnsureDrawn that draws): what
    // a pass prepares for one frame serves all of that frame's drawing.
    static uint64_t FrameSerial();
    // Frames drawn since start-up.
    static uint64_t FramesDrawn();
    // Times the static scenery layer was drawn again since start-up.
    static uint64_t SceneryRedraws();
    // Draws one camera now (into its target texture, else the screen).
    static void RenderCamera(Camera& camera);

    // A pass drawn on the screen after every camera; lower order first.
    // Returns an id for RemoveOverlay. The UI draws its canvases here.
    // `parts` lists what the pass will draw, in its order (false: it cannot
    // tell); a pass without it changes the whole screen whenever it draws.
    using Overlay = std::function<void(int width, int height)>;
    using Parts = std::function<bool(int width, int height, std::vector<DrawnPart>& out)>;
    static int AddOverlay(int order, Overlay draw, Parts parts = {});
    static void RemoveOverlay(int id);

    // Where the screen keeps its picture between presented frames (an
    // off-screen surface), a frame redraws only the rectangle around what
    // changed; elsewhere every drawn frame is whole.
    static void SetScreenKeepsPicture(bool keeps);
    // Draws every frame whole and compares it with the partial drawing (tools, tests).
    static void SetCheckPartialFrames(bool on);
    struct PartialStats {
        uint64_t whole = 0;      // frames drawn whole
        uint64_t partial = 0;    // frames drawn within rectangles
        uint64_t rects = 0;      // rectangles drawn, over the partial frames
        uint64_t unchanged = 0;  // of the partial ones, frames whose picture had not changed: nothing drawn
        double pixelShare = 0;   // of the screen's pixels, summed over partial frames
        uint64_t checked = 0, mismatched = 0;  // with the check on
    };
    static const PartialStats& Partial();
};

}  // namespace engine
