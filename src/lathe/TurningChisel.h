#pragma once
// The turning stage's tool. Every frame in which it moved it builds the area
// its outline swept (the convex hull of the outline at the start and end
// positions) and, when that touches the wood, cuts it out of the workpiece.
// Contact starts chips, the carving sound and a vibration and tightens the
// drag limit; the first touch of the pattern offers the repair.
// Lifecycle: Awake (scratch lists), Start (outline, watchdog), LateUpdate (cut).
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"
#include "lathe/BoundingBox.h"
#include "lathe/MathExtension.h"
#include "lathe/ToolMotion.h"
#include "lathe/TurningController.h"

namespace spindle {

class ChiselShape;
class TouchDragChisel;

class TurningChisel : public engine::Component {
public:
    static inline const std::string CHISEL_TAG = "Chisel";
    static constexpr float WATCHDOG_TIMEOUT = 0.5f;

    // Template-set: the chips shown while in contact.
    engine::Ref<engine::ParticleSystem> particleSystem;

    TurningController* Subject() const { return subject.Get(); }
    void SetSubject(TurningController* s);
    // The swept area of the last processed move, in grid units.
    const GridPath& Polygon() const { return clipPolygon; }
    const BoundingBox& Bound() const { return bound; }
    bool Contacting() const { return contacting; }

    // Moves the chisel at once without cutting; the next frame sweeps nothing.
    void ChangePosition(const Vector3& position);
    // Rebuilds the outline from the shape and the drag ceiling from it.
    void UpdatePoints();
    void ContactWithWood();
    void ContactWithPattern();

    // The swept hull of `outline` from `begin` to `end` into `polygon` (grid)
    // and `bound` (world; the two bridging points do not grow it).
    static void BuildSweep(const std::vector<Vector2>& outline, Vector2 begin, Vector2 end, GridPath& polygon,
                           BoundingBox& bound);

    void Awake() override;
    void Start() override;
    // The cut runs after every Update so it sees this frame's drag.
    void LateUpdate() override;

private:
    void StartContact();
    void EndContact();
    void ShowRepairOffer();
    bool IntersectsWith(const GridPath* other);

    engine::Ref<TurningController> subject;
    engine::Ref<TouchDragChisel> chiselDrag;
    engine::Ref<ChiselShape> chiselShape;
    std::vector<Vector2> basePolygon;
    GridPath clipPolygon;
    Vector2 currentPosition{0, 0}, previousPosition{0, 0};
    BoundingBox bound = BoundingBox::Empty();
    bool contacting = false;
    MovedMark moved;
    GridPaths intersection;  // reused result of the contact tests
};

}  // namespace spindle
