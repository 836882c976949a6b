#pragma once
// A customer's ordered outline: a half-outline in world units from one end of
// the piece to the other (x along the axis, y the radius side). From it come
// the lower closed outline the chisel must not cut into and the repair
// restores (DownPolygon), the upper one the accuracy compares with
// (UpPolygon) and the flat silhouette mesh.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"
#include "lathe/MathExtension.h"

namespace spindle {

class PatternShape {
public:
    int id = 0;
    std::string name;  // for the editor and the preview, not shown in play
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    std::vector<Vector2> points;

    // The pattern of the level in play; set at level start.
    static inline PatternShape* Current = nullptr;

    // Each point scaled and offset, then mirrored into y >= 0.
    std::vector<Vector2> TransformedPoints() const;
    // Closed outlines on the grid in the profile's layout, built on first use.
    const GridPath& DownPolygon() const;
    const GridPath& UpPolygon() const;
    // A new flat silhouette: the band between the outline and its mirror.
    static std::shared_ptr<engine::Mesh> BuildMeshFromShape(const PatternShape& shape);
    // Fills a flat silhouette mesh from points with y >= 0 (shared with the
    // workpiece's own projection so the two line up).
    static void FillSilhouette(engine::Mesh& mesh, const std::vector<Vector2>& points);

    // Reads {"id", "name", "offset", "scale", "points"}; offset and scale optional.
    static PatternShape FromJson(const nlohmann::json& j);

private:
    GridPath BuildOutline(bool lower) const;
    mutable GridPath downPolygon, upPolygon;
    mutable bool downBuilt = false, upBuilt = false;
};

}  // namespace spindle
