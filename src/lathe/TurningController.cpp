/*
 * Keeps the workpiece's profile ring and the data derived from it. A cut, a sanding pass or a
 * repair runs a boolean operation into a solution buffer, puts the chosen ring into the standard
 * layout and swaps it in; an outline off the centre becomes a falling object instead. ExtractEdge
 * then has to run before PostShapeChange, since listeners are told of a change only once edge and
 * boxes match the ring. While hasPolygon is false the ring's contents mean nothing.
 */
#include "lathe/TurningController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/GridClip.h"
#include "lathe/PatternShape.h"
#include "lathe/ProfileRing.h"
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

// The edge flips y into a positive radius while the boxes keep the ring's sign, as the tool's box
// is compared with them directly. The closing segment on the axis gets no box: the four-corner
// blank yields four edge points and three boxes.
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
    // A failed operation leaves before hasPolygon or the ring is touched.
    if (!GridClip::Execute(ClipperLib::ctDifference, polygon, clipPolygon, chiselClipSolution)) return false;
    KeepClipResult();
    return true;
}

bool TurningController::ClipWhereOverlapping(const GridPath& clipPolygon) {
    if (!hasPolygon) return false;
    if (!GridClip::Execute(ClipperLib::ctDifference, polygon, clipPolygon, chiselClipSolution)) return false;
    // The outline shares area with the wood exactly when the cut removes some;
    // grid areas are multiples of half a square unit.
    double left = 0;
    // Holes have negative area, so the sum is the wood that is really left.
    for (const auto& ring : chiselClipSolution) left += ClipperLib::Area(ring);
    // 0.25 lies between no loss and the smallest possible loss of 0.5.
    if (ClipperLib::Area(polygon) - left < 0.25) return false;
    KeepClipResult();
    return true;
}

void TurningController::KeepClipResult() {
    // Cleared up front, so if no ring straddles the centre the profile counts as gone and
    // ExtractEdge empties the edge and boxes.
    hasPolygon = false;
    const GridPoint centre = Centre();
    // The last ring that straddles the centre stays on the lathe; earlier
    // straddling rings are dropped, the others fall off. Holes are not part
    // of a half-profile and are ignored.
    GridPath* kept = nullptr;
    for (auto& ring : chiselClipSolution) {
        if (ProfileRing::IsHole(ring)) continue;
        ProfileRing::Normalize(ring);
        // Reads the second and second-to-last vertices, hence Normalize first. With the centre at
        // X = 0, ring X values -30, -30, 40, 40 give a negative product and stay; 10, 10, 40, 40
        // give a positive one and fall off.
        if (ProfileRing::StraddlesCentre(ring, centre)) {
            // The pointer stays valid because the loop never resizes the solution list.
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
    hasPolygon = false;
    const GridPath* first = nullptr;
    for (const auto& ring : spongeClipSolution)
        if (!ProfileRing::IsHole(ring)) {
            // Only the first outline is carried on; further ones are dropped without becoming
            // falling pieces.
            first = &ring;
            break;
        }
    if (!first) {
        ExtractEdge();
        PostShapeChange();
        return true;
    }
    // `first` points into spongeClipSolution, which ReapplyCut writes to again, so the smoothed
    // copy must be made before that call.
    ClipperLib::CleanPolygon(*first, spongeClipSolutionSimplified, SMOOTH_DISTANCE_THRESHOLD);
    ReapplyCut(clipPolygon);
    // Too little left to be a ring: the profile is gone but the old edge and
    // meshes stay on screen.
    if (spongeClipSolutionSimplified.size() < 2) return true;
    ProfileRing::Normalize(spongeClipSolutionSimplified);
    if (ProfileRing::StraddlesCentre(spongeClipSolutionSimplified, Centre())) {
        KeepRing(spongeClipSolutionSimplified);
    } else {
        // Passes a copy so the member buffer keeps its storage for the next pass.
        Detach(GridPath(spongeClipSolutionSimplified));
    }
    ExtractEdge();
    PostShapeChange();
    return true;
}

void TurningController::ReapplyCut(const GridPath& clipPolygon) {
    // A sanding pass removes a strip far thinner than the smoothing tolerance,
    // so smoothing alone would put the strip straight back (the step at each
    // end of the sponge lies within the tolerance of the old surface). Cutting
    // the sponge out of the smoothed ring again keeps the smoothing everywhere
    // else and the strip level under the sponge.
    if (spongeClipSolutionSimplified.size() < 3) return;
    if (!GridClip::Execute(ClipperLib::ctDifference, spongeClipSolutionSimplified, clipPolygon, spongeClipSolution))
        return;
    const GridPath* largest = nullptr;
    double largestArea = 0;
    for (const auto& ring : spongeClipSolution) {
        const double area = ClipperLib::Area(ring);
        // Starting from 0 with a strict comparison shuts out holes and empty rings.
        if (area > largestArea) largestArea = area, largest = &ring;
    }
    if (largest) {
        spongeClipSolutionSimplified.assign(largest->begin(), largest->end());
    } else {
        // An empty ring makes Grind stop early with no profile.
        spongeClipSolutionSimplified.clear();
    }
}

void TurningController::RepairPattern() {
    PatternShape* pattern = PatternShape::Current;
    if (!pattern) return;
    const GridPath& down = pattern->DownPolygon();
    GridPaths result;
    // With no profile left the pattern's outline is joined with itself, so the repair brings back
    // just the pattern.
    if (!GridClip::Execute(ClipperLib::ctUnion, hasPolygon ? polygon : down, down, result)) return;
    // Searches from the back, so the last outline becomes the profile.
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (ProfileRing::IsHole(*it)) continue;
        ProfileRing::Normalize(*it);
        KeepRing(*it);
        break;
    }
    ExtractEdge();
    PostShapeChange();
}

void TurningController::AdoptPolygon(GridPath&& ring) {
    polygon = std::move(ring);
    hasPolygon = true;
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
