#pragma once
// Touch helpers shared by the lathe tools and the painting stage: a global
// switch that tutorials and panels turn off to stop the tools reacting, the
// touch-over-interface test, and the engine's touches passed through.
#include "engine/input/Input.h"

namespace spindle {

class TouchUtility {
public:
    // True from start; while false the stages ignore touches.
    static bool Enabled() { return enabled; }
    static void SetEnabled(bool on) { enabled = on; }
    // The finger's pointer is over an interface element (by the UI event system).
    static bool TouchedUI(int fingerId);
    static int TouchCount() { return engine::Input::TouchCount(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }

private:
    static inline bool enabled = true;
};

}  // namespace spindle
