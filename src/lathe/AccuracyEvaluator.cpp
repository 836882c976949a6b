/*
 * Scores a profile by intersecting it with the pattern on the clipping grid and comparing areas.
 * The overloads chain from the service lookup, through the missing-input checks and the clamp, to
 * the raw measure.
 */
#include "lathe/AccuracyEvaluator.h"

#include <algorithm>

#include "lathe/GridClip.h"
#include "lathe/LatheServices.h"
#include "lathe/PatternShape.h"
#include "lathe/TurningController.h"

namespace spindle {

float AccuracyEvaluator::CalculateAccuracy() { return CalculateAccuracy(LatheServices::Get().Workpiece()); }

float AccuracyEvaluator::CalculateAccuracy(const TurningController* workpiece) {
    if (!workpiece || !workpiece->Polygon() || !PatternShape::Current) return 0.0f;
    const std::vector<Vector2> src = workpiece->Points();
    if (src.empty()) return 0.0f;
    const float a = CalculateAccuracy(src, PatternShape::Current->UpPolygon());
    // The bonus can lift the raw measure above 1: a perfect match gives 1.05 and is cut to 1.
    return a < 0 ? 0.0f : std::min(a, 1.0f);
}

float AccuracyEvaluator::CalculateAccuracy(const std::vector<Vector2>& src, const GridPath& dst) {
    const GridPath p = MathExtension::ToGridPath(src);
    GridPaths r;
    if (!GridClip::Execute(ClipperLib::ctIntersection, p, dst, r)) return 0.0f;
    if (r.empty() || r.front().empty()) return 0.0f;
    const double a = DoubleAbs(ClipperLib::Area(p));
    const double b = DoubleAbs(ClipperLib::Area(dst));
    // Summed over every piece of the intersection (outlines count positive,
    // holes negative), so a shared area in two parts is not under-counted.
    double shared = 0;
    for (const auto& path : r) shared += ClipperLib::Area(path);
    const double i = DoubleAbs(shared);
    const double d = DoubleAbs(a - b);
    // A pattern without area shares nothing and leaves here, before the division by b. With areas
    // 90 and 100 and 85 shared, the result is (85 - 10) / 100 + 0.05 = 0.80.
    if (d >= i) return 0.0f;
    return static_cast<float>((i - d) / b) + 0.05f;
}

}  // namespace spindle
