/*
 * Fills the shared tables once; the flag is set first, so even a rejected negative n uses up the
 * only run. With n = 4, entry 1 is a quarter turn.
 */
#include "lathe/SinCosTable.h"

#include <cmath>

namespace spindle {

void SinCosTable::Calculate(int n) {
    if (calculated) return;
    calculated = true;
    if (n < 0) return;
    sinValues.assign(static_cast<size_t>(n) + 1, 0.0f);
    cosValues.assign(static_cast<size_t>(n) + 1, 0.0f);
    const float step = 6.2831855f / static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
        const float angle = step * static_cast<float>(i);
        sinValues[static_cast<size_t>(i)] = std::sin(angle);
        cosValues[static_cast<size_t>(i)] = std::cos(angle);
    }
}

}  // namespace spindle
