#pragma once
// Drawing on demand. A frame is drawn only when something visible may have
// changed since the last one; otherwise the picture on screen stays. Whatever
// changes what is seen calls Mark: transforms, activation, enabling,
// materials, meshes, textures, the interface's graphics, input, screen size.
// Animations, tweens and routines change things through those same setters,
// so they need nothing of their own. Marks made while the frame is being drawn
// are ignored: drawing is derived from the state, not a change of it.
#include <cstdint>

namespace engine {

class Redraw {
public:
    // Something visible changed: the next frame is drawn.
    static void Mark() {
        if (!drawing_) pending_ = true;
    }
    // The picture on the screen was lost (a window uncovered): the next frame is drawn whole.
    static void MarkWhole() {
        whole_ = true;
        pending_ = true;
    }
    // Frames are drawn every tick (tools, comparisons) instead of on demand.
    static void SetAlways(bool on) { always_ = on; }
    static bool Always() { return always_; }

    // Frame renderer use: true when this frame must be drawn (and clears the mark).
    static bool Take() {
        const bool draw = pending_ || always_;
        pending_ = false;
        return draw;
    }
    static bool Pending() { return pending_ || always_; }
    static bool TakeWhole() {
        const bool w = whole_;
        whole_ = false;
        return w;
    }
    // Frame renderer use: marks are ignored between Begin and End.
    static void BeginDrawing() { drawing_ = true; }
    static void EndDrawing() { drawing_ = false; }

private:
    static inline bool pending_ = true;
    static inline bool always_ = false;
    static inline bool drawing_ = false;
    static inline bool whole_ = false;
};

}  // namespace engine
