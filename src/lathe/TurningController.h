#pragma once
// The workpiece's shape: one integer half-profile ring below the lathe axis,
// cut by the chisel (Clip), sanded by the sponge (Grind) and filled back by
// the repair (RepairPattern). After every change it re-extracts the float
// edge and per-segment boxes and notifies its listeners (the mesh builders).
// Rings a cut separates from the part held on the lathe fall away as
// short-lived "DetachedSubject" objects.
// Lifecycle: Awake (lists), Start (blank or extraction), OnDestroy.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "lathe/BoundingBox.h"
#include "lathe/MathExtension.h"
#include "lathe/StretchCut.h"

namespace spindle {

class TurningChisel;
class TurningSponge;

class TurningController : public engine::Component {
public:
    static constexpr float SMOOTH_DISTANCE_THRESHOLD = 64.0f;
    // A piece that falls off: its spin, its push away from the centre (x
    // mirrored for pieces left of it), the steady push along +z, its lifetime.
    static constexpr Vector3 DETACHED_TORQUE{1000, 200, 50};
    static constexpr Vector3 DETACHED_PUSH{200, 100, 0};
    static constexpr Vector3 DETACHED_DRIFT{0, 0, 100};
    static constexpr float DETACHED_LIFETIME = 4.5f;

    // Scene-set: blank length along the axis, its radius, segments around it.
    float width = 1.0f;
    float height = 1.0f;
    int circumferenceSegmentCount = 50;

    float Width() const { return width; }
    float Height() const { return height; }
    int CircumferenceSegmentCount() const { return circumferenceSegmentCount; }
    // The profile as a float polyline (x, radius), one entry per ring vertex.
    const std::vector<Vector2>& Edge() const { return edge; }
    // One box per edge segment, in profile space (x, Y / GridScale).
    const std::vector<BoundingBox>& Bounds() const { return bounds; }
    // The profile ring, or nullptr once everything is gone.
    const GridPath* Polygon() const { return hasPolygon ? &polygon : nullptr; }
    // Copies `ring` in as the profile, extracts and notifies; nothing happens
    // when `ring` already is the profile.
    void SetPolygon(const GridPath& ring);
    // A new array of ring vertices as (X, -Y) / GridScale; empty when none.
    std::vector<Vector2> Points() const;

    using Listener = engine::Event<>::Token;
    Listener AddPostShapeChangeAction(std::function<void()> action);
    void RemovePostShapeChangeAction(Listener token);
    void PostShapeChange();

    // A fresh blank around the workpiece's local position.
    void ResetState();
    void ExtractEdge();
    // `bound` overlaps any segment box (edges inclusive).
    bool OverlapChisel(const BoundingBox& bound) const;
    void Clip(const TurningChisel& chisel);
    void Grind(const TurningSponge& sponge);
    // The same with the tool's outline in grid units. A cut whose outline is
    // outside the clipping library's range is skipped: false, nothing changes.
    bool Clip(const GridPath& clipPolygon);
    bool Grind(const GridPath& clipPolygon);
    // Clip, but only when the outline shares area with the wood; false (and
    // nothing changed) otherwise. One boolean operation instead of an
    // intersection test followed by the cut.
    bool ClipWhereOverlapping(const GridPath& clipPolygon);
    // Adds the current pattern's lower outline back.
    void RepairPattern();

    // Makes `ring` the profile without copying (a detached piece's ring, which
    // need not be laid out about the axis); the edge follows on the first frame.
    void AdoptPolygon(GridPath&& ring);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GridPoint Centre() const;
    // Makes `ring` the profile by swapping storage with it (no copy).
    void KeepRing(GridPath& ring);
    void KeepClipResult();
    // Keeps the profile as `stretchCut` left it (after a Find).
    void KeepStretchCut();
    // Lays out the rings of a cut or sanding pass; keeps the one the centres
    // hold, drops the pieces that fall.
    void KeepResult(GridPaths& solution);
    // Debug builds: stops at once when the held ring is out of layout.
    void CheckLayout() const;
    void Detach(GridPath&& ring);
    engine::Routine FallAway();

    std::vector<Vector2> edge;
    std::vector<BoundingBox> bounds;
    GridPath polygon;  // meaningful only while hasPolygon
    bool hasPolygon = true;
    bool heldOnLathe = true;  // false for a piece that falls
    engine::Event<> postChangeShapeAction;
    GridPaths chiselClipSolution;
    StretchCut stretchCut;  // the chisel's cuts, where the stretch under it will do
    GridPaths spongeClipSolution;
};

}  // namespace spindle
