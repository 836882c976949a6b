/*
 * Converts points and paths between float world units and the integer grid, and supplies a few
 * vector helpers. World-to-grid conversions all end in FloatToGrid, so its rounding and overflow
 * rules hold for whole paths too. The overloads with a `res` parameter overwrite what it held.
 */
#include "lathe/MathExtension.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace spindle {

ClipperLib::cInt MathExtension::FloatToGrid(float worldCoordinate) {
    // The product stays a float: widening it first would change which side of
    // an integer a value like 1399.9999 lands on.
    const float p = worldCoordinate * GridScale;
    // NaN fails the comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(p)) return 0;
    if (p == std::numeric_limits<float>::infinity()) return std::numeric_limits<int64_t>::min();
    // The constant is 2^63, one more than the largest int64, so equality must saturate as well.
    if (p >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
    if (p <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
    // Truncation is symmetric about zero: 0.0003 scales to 1.2 and gives 1, -0.0003 gives -1.
    // Mirrored points therefore stay exact mirrors on the grid.
    return static_cast<int64_t>(p);
}

GridPoint MathExtension::ToVector2i(const Vector2& v) { return GridPoint(FloatToGrid(v.x), FloatToGrid(v.y)); }

GridPoint MathExtension::ToVector2i(const Vector3& v) { return GridPoint(FloatToGrid(v.x), FloatToGrid(v.y)); }

Vector2 MathExtension::ToVector2(const GridPoint& p) {
    // A float holds integers exactly up to 16,777,216, so beyond about 4194 world units the trip
    // back loses single grid steps.
    return {static_cast<float>(p.X) / GridScale, static_cast<float>(p.Y) / GridScale};
}

Vector3 MathExtension::ToVector3(const GridPoint& p) {
    return {static_cast<float>(p.X) / GridScale, static_cast<float>(p.Y) / GridScale, 0.0f};
}

Vector2 MathExtension::CrossWithNormalization(const Vector2& v) {
    const float len = NormalizeOutLength(v);
    // Written as a negated test so that a NaN length gives zero too.
    if (!(len > 1e-5f)) return {0.0f, 0.0f};
    return Vector2(-v.y, v.x) / len;
}

float MathExtension::NormalizeOutLength(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 MathExtension::LimitLength(const Vector2& v, float limit) {
    const float len = NormalizeOutLength(v);
    // For a limit of zero or more, len is above zero here, so the division is defined. (3, 4)
    // limited to 2.5 is scaled by 0.5 to (1.5, 2).
    if (len > limit) return v * (limit / len);
    return v;
}

std::vector<GridPoint> MathExtension::ToListVector2i(const GridPath& path) { return {path.begin(), path.end()}; }

void MathExtension::ToListVector2i(const GridPath& path, std::vector<GridPoint>& res) {
    // Reuses the capacity `res` already has; `res` must not be the same vector as `path`.
    res.assign(path.begin(), path.end());
}

GridPath MathExtension::ToGridPath(const std::vector<Vector2>& points) {
    GridPath res;
    ToGridPath(points, res);
    return res;
}

GridPath MathExtension::ToGridPath(const std::vector<GridPoint>& points) { return {points.begin(), points.end()}; }

void MathExtension::ToGridPath(const std::vector<Vector2>& points, GridPath& res) {
    res.clear();
    for (const auto& p : points) res.push_back(ToVector2i(p));
}

void MathExtension::ToGridPath(const std::vector<GridPoint>& points, GridPath& res) {
    res.assign(points.begin(), points.end());
}

GridPaths MathExtension::ToGridPaths(const std::vector<Vector2>& points) { return GridPaths{ToGridPath(points)}; }

GridPaths MathExtension::ToGridPaths(const std::vector<GridPoint>& points) { return GridPaths{ToGridPath(points)}; }

void MathExtension::ToGridPaths(const std::vector<Vector2>& points, GridPaths& res) {
    res.clear();
    // Unlike the ToGridPath overloads that fill `res`, this builds a new inner path on each call.
    res.push_back(ToGridPath(points));
}

void MathExtension::ToGridPaths(const std::vector<GridPoint>& points, GridPaths& res) {
    res.clear();
    res.push_back(ToGridPath(points));
}

}  // namespace spindle
