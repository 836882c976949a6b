#pragma once
// How closely the finished piece matches the order: the shared area of the
// profile and the pattern, less their difference in size, as a share of the
// pattern's area, plus a 5-point bonus; 0 to 1.
#include <vector>

#include "lathe/MathExtension.h"

namespace spindle {

class TurningController;

class AccuracyEvaluator {
public:
    // The workpiece in play against PatternShape::Current; 0 when either is missing.
    static float CalculateAccuracy();
    static float CalculateAccuracy(const TurningController* workpiece);
    // The measure itself: a world-unit outline against a grid outline.
    static float CalculateAccuracy(const std::vector<Vector2>& src, const GridPath& dst);
    static double DoubleAbs(double val) { return val > 0 ? val : -val; }
};

}  // namespace spindle
