#pragma once
// The touch switch the stages read and the touch-over-interface test, shared
// by the chisel, sponge and marker controls.
#include "engine/input/Input.h"

namespace spindle {

struct TouchUtility {
    static inline bool Enabled = true;
    // The finger is over an interface element.
    static bool TouchedUI(int fingerId);
    static int TouchCount() { return engine::Input::TouchCount(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
};

}  // namespace spindle
