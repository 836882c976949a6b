#pragma once
// Draws every canvas in the frame renderer's overlay pass (after the cameras),
// in canvas sorting order and, within a canvas, in hierarchy order. Graphics
// go through the sprite batch, so consecutive graphics with the same texture
// (the shared UI atlas for text and plain shapes, or one sprite sheet) share a
// draw call; a RectMask2D becomes a scissor rectangle.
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
        int textureSwitches = 0;  // runs of one texture: each is at least one draw call
    };
    // What the last DrawAll submitted.
    static const Stats& LastStats();
};

}  // namespace engine
