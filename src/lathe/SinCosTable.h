#pragma once
// Sines and cosines of n equal steps around the circle, filled once per
// process so mesh rebuilds need no trigonometry. The first Calculate wins.
#include <cstddef>
#include <vector>

namespace spindle {

class SinCosTable {
public:
    // Fills n + 1 entries (entry n closes the circle); later calls do nothing.
    static void Calculate(int n);
    static float GetSinValue(int idx) { return sinValues[static_cast<size_t>(idx)]; }
    static float GetCosValue(int idx) { return cosValues[static_cast<size_t>(idx)]; }
    static int Count() { return static_cast<int>(sinValues.size()); }
    static bool Calculated() { return calculated; }

    static inline std::vector<float> sinValues;
    static inline std::vector<float> cosValues;
    static inline bool calculated = false;
};

}  // namespace spindle
