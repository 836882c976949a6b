#pragma once
// Drags the chisel with the first finger. The move per frame is limited,
// more strictly in contact with wood and most strictly on the pattern; finger
// motion beyond the limit is dropped, not caught up. The chisel cannot rise
// above clampPositionY.
// Lifecycle: Start (camera), Update (drag).
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace spindle {

class TouchDragChisel : public engine::Component {
public:
    // A chisel without pictures is grabbed within this world distance of its
    // position; one with pictures by a press on them.
    float dragRadius = 0.1f;
    float maxDragSpeedNormal = 0.25f;
    float maxDragSpeedContact = 0.02f;
    float maxDragSpeedContactWithPattern = 0.01f;
    float clampPositionY = 3.4028235e38f;

    engine::Vector2 PrevTouchPoint() const { return previousTouchPoint; }
    void SetPrevTouchPoint(engine::Vector2 p) { previousTouchPoint = p; }
    bool Touched() const { return touched; }
    float MaxDragSpeed() const { return maxDragSpeed; }

    void OnChiselContactBegin() { maxDragSpeed = maxDragSpeedContact; }
    void OnChiselContactWithPattern() { maxDragSpeed = maxDragSpeedContactWithPattern; }
    void OnChiselContactEnd() { maxDragSpeed = maxDragSpeedNormal; }

    // One frame of the drag for a touch whose world point on the plane z = 0
    // is `world`; `overInterface` is the UI hit test for it.
    void HandleTouch(engine::TouchPhase phase, engine::Vector2 world, bool overInterface);
    // Whether a press at the world point takes hold of the chisel.
    bool IsOnChisel(engine::Vector2 world) const;

    void Start() override;
    void Update() override;

private:
    bool touched = false;
    float mainCameraZPos = 0;
    engine::Vector2 previousTouchPoint{0, 0};
    float maxDragSpeed = 0;
};

}  // namespace spindle
