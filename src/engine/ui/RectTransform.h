#pragma once
// The Transform of interface objects: a rectangle placed inside the parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself),
// an anchored position (pivot relative to the anchors) and a size delta (size
// beyond what the anchors span). World space under a screen canvas is screen
// pixels, origin bottom left, so world corners are screen positions.
//
// The anchored position is the truth; the Transform's local position follows
// it whenever the parent's size changes. Moving the local position directly
// (a tween, SetPosition) moves the anchored position with it.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a) { Change(anchorMin_, a); }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a) { Change(anchorMax_, a); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { Change(pivot_, p); }

    // Pivot position relative to the anchor reference point, in parent units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { Change(sizeDelta_, s); }
    // Edges relative to the anchors: lower-left and upper-right offsets.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Fills the parent (anchors 0..1) with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (e.g. (0.5, 1) top centre), at `pos` with `size`.
    void Place(Vector2 anchorAndPivot, Vector2 pos, Vector2 size);

    // Rectangle in local space (origin at the pivot).
    Rect GetRect() const;
    Vector2 Size() const;
    // World corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners (screen pixels under a screen canvas).
    Rect WorldRect() const;
    // True when the screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // Screen point in this rectangle's local space (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;

    // Brings the local position in line with the anchored position and the
    // parent's current size. Queries do it; the canvas does it every frame.
    void Sync() const;
    // The canvas driving this rectangle (a root canvas sizes it to the screen).
    void SetDriver(Canvas* c) { driver_ = c; }
    void OnTransformParentChanged() override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void SyncChain() const;
    // The rectangle's own fields, to tell whether a setter changed any.
    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
    void MarkIfChanged(const Shape& before) const {
        if (!(before == CurrentShape())) Redraw::Mark();
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    // What Sync last wrote, to notice outside moves of the local position.
    mutable Vector2 lastReference_{0, 0};
    mutable Vector2 lastLocal_{0, 0};
    mutable bool synced_ = false;
    Canvas* driver_ = nullptr;
};

}  // namespace engine
