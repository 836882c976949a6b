#pragma once
// Orders a canvas's graphics for drawing with as few texture changes as
// possible without changing what covers what: each graphic gets a depth one
// above the highest earlier graphic it overlaps that draws with another
// texture (the same depth when that one shares its texture), and graphics
// are drawn by depth, then by texture, then in hierarchy order. Graphics that
// do not overlap are free to move next to others of their texture.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct UiBatchEntry {
    int key = 0;  // what must match to share a draw call (texture and clip)
    Rect bounds;  // screen-space bounds of what it draws
};

class UiBatcher {
public:
    // Draw order as indices into `entries` (given in hierarchy order).
    static std::vector<int> Order(const std::vector<UiBatchEntry>& entries);
    // Number of runs of one key when drawn in `order`.
    static int Runs(const std::vector<UiBatchEntry>& entries, const std::vector<int>& order);
};

}  // namespace engine
