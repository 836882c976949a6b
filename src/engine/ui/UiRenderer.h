#pragma once
// Draws every canvas in the frame renderer's overlay pass (after the cameras),
// in canvas sorting order. Within a canvas, graphics are drawn as if in
// hierarchy order, regrouped by UiBatcher where nothing overlaps, and go
// through the sprite batch, so each run of one texture (the shared UI atlas
// for text and plain shapes, or one sprite) is one draw call; a plain colour
// over a large area (a dim) is drawn without reading a texture; a RectMask2D
// becomes a scissor rectangle.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Canvas;

class UiRenderer {
public:
    // Registers the overlay pass once (a canvas does it when it wakes).
    static void Install();
    // Draws all canvases for a screen of width x height pixels (the overlay pass).
    static void DrawAll(int width, int height);

    struct Stats {
        int canvases = 0;
        int graphics = 0;
        int vertices = 0;
        int textureSwitches = 0;    // runs of one texture and clip as drawn: each is at least one draw call
        int unsortedRuns = 0;       // the same in plain hierarchy order (what batching saved)
        double cpuSeconds = 0;      // spent in DrawAll, submission to the device included
        double prepareSeconds = 0;  // of which layout, meshes, vertices and batching (before submission)
    };
    // What the last DrawAll submitted.
    static const Stats& LastStats();
};

}  // namespace engine
