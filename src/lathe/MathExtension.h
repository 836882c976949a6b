#pragma once
// The integer grid the clipping library cuts on, and the conversions between
// it and world units. Outlines live on the grid so cuts are exact; everything
// else (transforms, meshes, touches) stays in floats.
#include <polyclipping/clipper.hpp>

#include <vector>

#include "engine/math/Math.h"

namespace spindle {

using GridPoint = ClipperLib::IntPoint;
using GridPath = ClipperLib::Path;
using GridPaths = ClipperLib::Paths;
using engine::Vector2;
using engine::Vector3;

class MathExtension {
public:
    // Grid units per world unit.
    static inline float GridScale = 4000.0f;

    // World to grid: scaled in single precision, then truncated toward zero
    // with the saturating float-to-int64 rule (see FloatToGrid).
    static GridPoint ToVector2i(const Vector2& v);
    static GridPoint ToVector2i(const Vector3& v);
    // Grid to world: each coordinate rounded to float, then divided by GridScale.
    static Vector2 ToVector2(const GridPoint& p);
    static Vector3 ToVector3(const GridPoint& p);
    static Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }
    static Vector3 ToVector3(const Vector2& v) { return {v.x, v.y, 0.0f}; }

    // v turned a quarter turn counter-clockwise, length kept.
    static Vector2 Cross(const Vector2& v) { return {-v.y, v.x}; }
    // Unit vector of Cross(v); zero when |v| is not above 1e-5.
    static Vector2 CrossWithNormalization(const Vector2& v);
    static float NormalizeOutLength(const Vector2& v);
    // v shortened to `limit` when longer, else unchanged.
    static Vector2 LimitLength(const Vector2& v, float limit);

    // One truncating world-to-grid step for a single coordinate: +infinity
    // gives INT64_MIN, other out-of-range values saturate, NaN gives 0.
    static ClipperLib::cInt FloatToGrid(float worldCoordinate);

    static std::vector<GridPoint> ToListVector2i(const GridPath& path);
    static void ToListVector2i(const GridPath& path, std::vector<GridPoint>& res);
    static GridPath ToGridPath(const std::vector<Vector2>& points);
    static GridPath ToGridPath(const std::vector<GridPoint>& points);
    static void ToGridPath(const std::vector<Vector2>& points, GridPath& res);
    static void ToGridPath(const std::vector<GridPoint>& points, GridPath& res);
    static GridPaths ToGridPaths(const std::vector<Vector2>& points);
    static GridPaths ToGridPaths(const std::vector<GridPoint>& points);
    static void ToGridPaths(const std::vector<Vector2>& points, GridPaths& res);
    static void ToGridPaths(const std::vector<GridPoint>& points, GridPaths& res);
};

}  // namespace spindle
