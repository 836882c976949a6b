#include "lathe/TurningController.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/GridClip.h"
#include "lathe/PatternShape.h"
#include "lathe/ProfileRing.h"
#include "lathe/ProfileSmoothing.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningMeshBuilder.h"
#include "lathe/TurningSponge.h"

namespace spindle {

void TurningController::Awake() {
    // Sized for a finely cut profile so refills rarely grow them.
    edge.reserve(256);
    bounds.reserve(256);
}

void TurningController::Start() {
    // hasPolygon starts out true with an empty ring, so the size test is what gives a new
    // workpiece its blank. A detached piece arrives with a ring and keeps it.
    if (!hasPolygon || polygon.size() < 3) {
        ResetState();
    } else {
        ExtractEdge();
        PostShapeChange();
    }
}

void TurningController::OnDestroy() {
    // Swapping with a temporary gives the memory back; clear would keep the capacity.
    std::vector<Vector2>().swap(edge);
    std::vector<BoundingBox>().swap(bounds);
}

void TurningController::SetPolygon(const GridPath& ring) {
    // Polygon() hands out this very ring, and a vector must not be assigned from its own range.
    if (hasPolygon && &ring == &polygon) return;
    polygon.assign(ring.begin(), ring.end());
    hasPolygon = true;
    ExtractEdge();
    PostShapeChange();
}

std::vector<Vector2> TurningController::Points() const {
    std::vector<Vector2> points;
    if (!hasPolygon) return points;
    points.reserve(polygon.size());
    for (const auto& p : polygon) {
        const Vector2 w = MathExtension::ToVector2(p);
        points.emplace_back(w.x, -w.y);
    }
    return points;
}

TurningController::Listener TurningController::AddPostShapeChangeAction(std::function<void()> action) {
    return postChangeShapeAction.Add(std::move(action));
}

void TurningController::RemovePostShapeChangeAction(Listener token) { postChangeShapeAction.Remove(token); }

void TurningController::PostShapeChange() { postChangeShapeAction.Invoke(); }

void TurningController::ResetState() {
    const Vector3 local = transform()->LocalPosition();
    const float left = local.x + width * -0.5f;
    const float right = local.x + width * 0.5f;
    const float bottom = local.y - height;
    polygon.clear();
    hasPolygon = true;
    // The corners are pushed in the order Normalize would give. Width 1 and height 1 around (0,0)
    // make (-0.5,0), (-0.5,-1), (0.5,-1), (0.5,0).
    polygon.push_back(MathExtension::ToVector2i(Vector2(left, local.y)));
    polygon.push_back(MathExtension::ToVector2i(Vector2(left, bottom)));
    polygon.push_back(MathExtension::ToVector2i(Vector2(right, bottom)));
    polygon.push_back(MathExtension::ToVector2i(Vector2(right, local.y)));
    ExtractEdge();
    PostShapeChange();
}

void TurningController::ExtractEdge() {
    edge.clear();
    bounds.clear();
    if (!hasPolygon) return;
    Vector2 previous{0, 0};
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 p = MathExtension::ToVector2(polygon[i]);
        edge.emplace_back(p.x, -p.y);
        if (i >= 1) bounds.emplace_back(previous, p);
        previous = p;
    }
    CheckLayout();
}

void TurningController::CheckLayout() const {
#ifndef NDEBUG
    // Every change ends in an extraction, so this sees every ring the lathe holds.
    if (!hasPolygon || !heldOnLathe) return;
    if (const char* fault = ProfileRing::LayoutFault(polygon, Centre().Y)) {
        std::fprintf(stderr, "workpiece ring out of layout: %s\n", fault);
        std::abort();
    }
#endif
}

bool TurningController::OverlapChisel(const BoundingBox& bound) const {
    for (const auto& b : bounds)
        if (bound.Overlap(b)) return true;
    return false;
}

GridPoint TurningController::Centre() const { return MathExtension::ToVector2i(transform()->LocalPosition()); }

void TurningController::KeepRing(GridPath& ring) {
    // The old profile ends up in the caller's ring, so both lists keep their storage for the next
    // cut.
    polygon.swap(ring);
    hasPolygon = true;
}

void TurningController::Clip(const TurningChisel& chisel) { Clip(chisel.Polygon()); }

bool TurningController::Clip(const GridPath& clipPolygon) {
    if (!hasPolygon) return true;
    if (stretchCut.Find(polygon, clipPolygon, Centre().Y)) {
        KeepStretchCut();
        return true;
    }
    if (!GridClip::Execute(ClipperLib::ctDifference, polygon, clipPolygon, chiselClipSolution)) return false;
    KeepClipResult();
    return true;
}

bool TurningController::ClipWhereOverlapping(const GridPath& clipPolygon) {
    if (!hasPolygon) return false;
    if (stretchCut.Find(polygon, clipPolygon, Centre().Y)) {
        if (stretchCut.Removed() < 0.25) return false;
        KeepStretchCut();
        return true;
    }
    if (!GridClip::Execute(ClipperLib::ctDifference, polygon, clipPolygon, chiselClipSolution)) return false;
    // The outline shares area with the wood exactly when the cut removes some;
    // grid areas are multiples of half a square unit.
    double left = 0;
    for (const auto& ring : chiselClipSolution) left += ClipperLib::Area(ring);
    if (ClipperLib::Area(polygon) - left < 0.25) return false;
    KeepClipResult();
    return true;
}

void TurningController::KeepClipResult() { KeepResult(chiselClipSolution); }

void TurningController::KeepStretchCut() {
    // The one ring a whole-ring cut would give, spliced in place; kept or
    // dropped by the same rule.
    stretchCut.Splice(polygon);
    const GridPoint centre = Centre();
    if (!ProfileRing::LayOut(polygon, centre.Y) || !ProfileRing::StraddlesCentre(polygon, centre)) {
        hasPolygon = false;
        Detach(std::move(polygon));
        polygon.clear();
    }
    ExtractEdge();
    PostShapeChange();
}

void TurningController::KeepResult(GridPaths& solution) {
    hasPolygon = false;
    const GridPoint centre = Centre();
    // The last ring that the centres hold and that straddles the centre stays
    // on the lathe; earlier such rings are dropped, the others fall off.
    // Holes are not part of a half-profile and are ignored.
    GridPath* kept = nullptr;
    for (auto& ring : solution) {
        if (ProfileRing::IsHole(ring)) continue;
        if (ProfileRing::LayOut(ring, centre.Y) && ProfileRing::StraddlesCentre(ring, centre)) {
            kept = &ring;
        } else {
            Detach(std::move(ring));
        }
    }
    if (kept) KeepRing(*kept);
    ExtractEdge();
    PostShapeChange();
}

void TurningController::Grind(const TurningSponge& sponge) { Grind(sponge.ClipPolygon()); }

bool TurningController::Grind(const GridPath& clipPolygon) {
    if (!hasPolygon) return true;
    if (!GridClip::Execute(ClipperLib::ctDifference, polygon, clipPolygon, spongeClipSolution)) return false;
    // Only what the sponge touched is smoothed: the level strip it leaves and
    // the rest of the piece stay as they are.
    const ClipperLib::cInt axisY = Centre().Y;
    for (auto& ring : spongeClipSolution)
        if (!ProfileRing::IsHole(ring))
            ProfileSmoothing::SmoothTouched(ring, clipPolygon, SMOOTH_DISTANCE_THRESHOLD, axisY);
    KeepResult(spongeClipSolution);
    return true;
}

void TurningController::RepairPattern() {
    PatternShape* pattern = PatternShape::Current;
    if (!pattern) return;
    const GridPath& down = pattern->DownPolygon();
    GridPaths result;
    if (!GridClip::Execute(ClipperLib::ctUnion, hasPolygon ? polygon : down, down, result)) return;
    const ClipperLib::cInt axisY = Centre().Y;
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (ProfileRing::IsHole(*it) || !ProfileRing::LayOut(*it, axisY)) continue;
        KeepRing(*it);
        break;
    }
    ExtractEdge();
    PostShapeChange();
}

void TurningController::AdoptPolygon(GridPath&& ring) {
    polygon = std::move(ring);
    hasPolygon = true;
    heldOnLathe = false;
}

void TurningController::Detach(GridPath&& ring) {
    engine::Transform* source = transform();
    engine::GameObject* go = engine::GameObject::Create("DetachedSubject");
    go->transform()->SetPosition(source->LocalPosition());
    go->transform()->SetRotation(source->LocalRotation());
    // The ring's first vertex is its left end. It must be read here, before the ring is moved into
    // the piece.
    const bool towardsLeft = !ring.empty() && ring.front().X < 0;
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    if (auto* own = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterials(own->SharedMaterials());
    auto* piece = go->AddComponent<TurningController>();
    piece->width = width;
    piece->height = height;
    piece->circumferenceSegmentCount = circumferenceSegmentCount;
    // The ring has to be in place before the piece's Start, which would otherwise build a full
    // blank.
    piece->AdoptPolygon(std::move(ring));
    go->AddComponent<TurningMeshBuilder>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->AddRelativeTorque(DETACHED_TORQUE, engine::ForceMode::Force);
    // A piece on the left gets (-200, 100, 0), one on the right (200, 100, 0).
    const Vector3 push = towardsLeft ? Vector3(-DETACHED_PUSH.x, DETACHED_PUSH.y, DETACHED_PUSH.z) : DETACHED_PUSH;
    body->AddForce(push, engine::ForceMode::Force);
    // The piece runs its own flight so it is removed on time even when the
    // workpiece is disabled or replaced meanwhile.
    piece->StartRoutine(piece->FallAway(), "DetachedFlight");
}

// Skips the frame of creation, then pushes the piece once a frame until the summed frame times
// reach 4.5 seconds, about 270 pushes at 60 frames a second, and destroys the whole object.
engine::Routine TurningController::FallAway() {
    co_await engine::NextFrame();
    float elapsed = 0;
    while (elapsed < DETACHED_LIFETIME) {
        elapsed += engine::Time::DeltaTime();
        if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(DETACHED_DRIFT, engine::ForceMode::Force);
        co_await engine::NextFrame();
    }
    engine::Destroy(gameObject());
}

}  // namespace spindle
