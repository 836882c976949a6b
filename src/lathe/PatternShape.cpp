/*
 * Derives a pattern's shapes from its half-outline: two closed grid paths for clipping, and a flat
 * mesh for display. Both routes apply the same scale, offset and fold across the axis, so they
 * describe the same silhouette, one in grid units and the other in floats. The grid paths are
 * cached on first request, while points and meshes are computed anew on each call.
 */
#include "lathe/PatternShape.h"

#include <nlohmann/json.hpp>

namespace spindle {

std::vector<Vector2> PatternShape::TransformedPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const auto& p : points) {
        Vector2 q(p.x * scale.x + offset.x, p.y * scale.y + offset.y);
        // Points below the axis are reflected, not clamped, so y = -0.3 becomes 0.3.
        if (q.y < 0) q.y = -q.y;
        out.push_back(q);
    }
    return out;
}

GridPath PatternShape::BuildOutline(bool lower) const {
    GridPath ring;
    if (points.empty()) return ring;
    ring.reserve(points.size() + 2);
    for (const auto& p : points) {
        GridPoint g = MathExtension::ToVector2i(Vector2(p.x * scale.x + offset.x, p.y * scale.y + offset.y));
        // Folding after truncation still gives exact mirrors, because truncation toward zero
        // treats both signs alike.
        if (lower ? g.Y > 0 : g.Y < 0) g.Y = -g.Y;
        ring.push_back(g);
    }
    // Both ends are dropped to the axis to close the ring, and are read before the insert changes
    // front(). The half-outline (0, 0.5), (1, 0.5) gives the upper ring (0, 0), (0, 2000), (4000,
    // 2000), (4000, 0) at the default grid scale.
    const GridPoint first(ring.front().X, 0), last(ring.back().X, 0);
    ring.insert(ring.begin(), first);
    ring.push_back(last);
    return ring;
}

const GridPath& PatternShape::DownPolygon() const {
    // Changes to points, offset or scale after this first call do not reach the cached path. A
    // separate flag is needed because an empty path is a valid result.
    if (!downBuilt) downPolygon = BuildOutline(true), downBuilt = true;
    return downPolygon;
}

const GridPath& PatternShape::UpPolygon() const {
    if (!upBuilt) upPolygon = BuildOutline(false), upBuilt = true;
    return upPolygon;
}

void PatternShape::FillSilhouette(engine::Mesh& mesh, const std::vector<Vector2>& pts) {
    mesh.Clear();
    // One point has no width to fill; the mesh stays empty, as it was cleared above.
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    std::vector<Vector3> vertices(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // Outline points take the even indices and their mirrors the odd ones, which the triangle
        // indices below rely on.
        vertices[2 * i] = {pts[i].x, pts[i].y, 0};
        vertices[2 * i + 1] = {pts[i].x, -pts[i].y, 0};
    }
    std::vector<int> triangles;
    triangles.reserve(6 * (n - 1));
    // Each step joins two neighbouring columns with two triangles of the same winding: i = 1 gives
    // (0, 2, 1) and (1, 2, 3). That makes 6 indices for each of the n - 1 steps, as reserved.
    for (int i = 1; i < static_cast<int>(n); ++i)
        triangles.insert(triangles.end(), {2 * i - 2, 2 * i, 2 * i - 1, 2 * i - 1, 2 * i, 2 * i + 1});
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
}

std::shared_ptr<engine::Mesh> PatternShape::BuildMeshFromShape(const PatternShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    FillSilhouette(*mesh, shape.TransformedPoints());
    return mesh;
}

namespace {
Vector2 ReadVector(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
}  // namespace

// Throws when "id" or "points" is missing; an empty "points" list is accepted and yields empty
// outlines.
PatternShape PatternShape::FromJson(const nlohmann::json& j) {
    PatternShape s;
    s.id = j.at("id").get<int>();
    s.name = j.value("name", std::string());
    if (j.contains("offset")) s.offset = ReadVector(j["offset"]);
    if (j.contains("scale")) s.scale = ReadVector(j["scale"]);
    for (const auto& p : j.at("points")) s.points.push_back(ReadVector(p));
    return s;
}

}  // namespace spindle
