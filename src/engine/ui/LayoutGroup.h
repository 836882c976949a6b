#pragma once
// Lines up the active children of its object in sibling order, in a row or a
// column, with padding and spacing (list rows, shop cards in a scroll view).
// With fitContent it also resizes its own rectangle along the axis to hold
// them, so a scroll view's content grows with its items. Groups inside are
// laid out first, so nested fitting groups settle in one pass.
// Lifecycle: LateUpdate (applies); the canvas applies it again before drawing
// and hit tests, and Apply does it at once.
#include "engine/math/Math.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiElement.h"

namespace engine {

enum class LayoutAxis { Horizontal, Vertical };

class LayoutGroup : public UiElement {
public:
    Kind UiKind() const override { return Kind::Layout; }

    LayoutAxis Axis() const { return axis_; }
    void SetAxis(LayoutAxis a) { axis_ = a; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    // Left, bottom, right, top.
    Vector4 Padding() const { return padding_; }
    void SetPadding(Vector4 p) { padding_ = p; }
    // Where the children sit when they take less room than the rectangle.
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    // Stretch every child across the other axis (full-width rows in a column).
    bool ControlCrossSize() const { return controlCross_; }
    void SetControlCrossSize(bool on) { controlCross_ = on; }
    bool FitContent() const { return fit_; }
    void SetFitContent(bool on) { fit_ = on; }

    void LateUpdate() override { Apply(); }
    void Apply();

private:
    LayoutAxis axis_ = LayoutAxis::Vertical;
    float spacing_ = 0;
    Vector4 padding_{0, 0, 0, 0};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlCross_ = false;
    bool fit_ = false;
};

}  // namespace engine
