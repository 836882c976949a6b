#pragma once
// The grinding stage's tool. Dragged with the pointer under the spinning
// workpiece; wherever its outline overlaps the wood it snaps so that it
// overlaps the wood's largest radius under it by 0.002 and sands that strip
// off (Grind). While the size slider is held it backs away instead.
// Lifecycle: Awake (scratch lists), Start (camera, outline, watchdog), Update.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "lathe/BoundingBox.h"
#include "lathe/MathExtension.h"
#include "lathe/ToolMotion.h"
#include "lathe/TurningController.h"

namespace spindle {

class ChiselShape;

class TurningSponge : public engine::Component {
public:
    static constexpr float DISTANCE_Y_WHEN_CONTACTING_WITH_SUBJECT = 0.002f;
    static constexpr float WATCHDOG_TIMEOUT = 0.5f;
    // How far the sponge backs away per frame while the size slider is held.
    static constexpr float RESIZE_PUSH = 0.15f;

    // A sponge without a picture is grabbed within this world distance of its
    // position; one with a picture by a press on it.
    float dragRadius = 5.0f;
    // Template-set: the dust shown while sanding.
    engine::Ref<engine::ParticleSystem> particleSystem;

    TurningController* Subject() const { return subject.Get(); }
    void SetSubject(TurningController* s) { subject = s; }
    const GridPath& ClipPolygon() const { return clipPolygon; }
    const BoundingBox& Bound() const { return bound; }
    bool Contacting() const { return contacting; }
    bool IsTouched() const { return isTouched; }

    void ChangePosition(const Vector3& position);
    // Rebuilds the outline from the shape and the drag ceiling; called on the
    // first frame and after every size change.
    void UpdatePoints();
    void SetChangedSize(bool isChanged) { isChangedSize = isChanged; }

    // The pointer step for a pointer at world point `p` (plane z = 0).
    void Drag(bool down, bool held, bool up, Vector2 p, bool overInterface);
    // Whether a press at world point `p` takes hold of the sponge.
    bool IsOnSponge(Vector2 p) const;
    // The sanding step, after the drag.
    void Sand();

    // The sponge of the grinding stage: an outline SpongeInfo's size, centred
    // on the sponge, with the grit face of `image` (a sponge picture) on its
    // top edge and a dust effect; child 0 the dust, child 1 the picture.
    static engine::Prefab Template(const std::string& image = "play/sanding_sponge");

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceOutline();
    void StartContact();
    void EndContact();

    engine::Ref<TurningController> subject;
    engine::Ref<ChiselShape> chiselShape;
    std::vector<Vector2> basePolygon;
    GridPath clipPolygon;
    BoundingBox bound = BoundingBox::Empty();
    bool contacting = false;
    bool isChangedSize = false;
    float clampSpongePosY = 3.4028235e38f;
    float mainCameraZPos = 0;
    bool isTouched = false;
    Vector2 prevTouchPoint{0, 0};
    Vector2 prevPos{0, 0}, curPos{0, 0};
    MovedMark moved;
    GridPaths intersection;
};

}  // namespace spindle
