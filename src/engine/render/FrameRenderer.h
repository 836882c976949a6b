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

namespace engine {

class Camera;

class FrameRenderer {
public:
    // Draws the frame for a screen of width x height pixels, when anything changed.
    static void RenderFrame(int width, int height, uint64_t frame);
    // Draws this frame now if RenderFrame skipped it (a screenshot wants the picture in the back buffer).
    static void EnsureDrawn();
    // Whether this frame was drawn (the engine presents only drawn frames).
    static bool DrewThisFrame();
    // Frames drawn since start-up.
    static uint64_t FramesDrawn();
    // Times the static scenery layer was drawn again since start-up.
    static uint64_t SceneryRedraws();
    // Draws one camera now (into its target texture, else the screen).
    static void RenderCamera(Camera& camera);

    // A pass drawn on the screen after every camera; lower order first.
    // Returns an id for RemoveOverlay. The UI draws its canvases here.
    using Overlay = std::function<void(int width, int height)>;
    static int AddOverlay(int order, Overlay draw);
    static void RemoveOverlay(int id);
};

}  // namespace engine
