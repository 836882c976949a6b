#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const RectTransform* AsRect(const Transform* t) { return dynamic_cast<const RectTransform*>(t); }
}  // namespace

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Shape before = CurrentShape();
    anchorMin_ = min;
    anchorMax_ = max;
    MarkIfChanged(before);
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = AsRect(Parent());
    return p ? p->Size() : Vector2(0, 0);
}

Vector2 RectTransform::Size() const {
    if (driver_ && driver_->IsRootCanvas()) return driver_->CanvasSize();
    // Parent width 800, anchors 0 to 1 and delta -20 give 780; with both anchors equal the size is
    // just the delta.
    return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
    const Vector2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = AsRect(Parent());
    if (!p) return {0, 0};
    const Rect pr = p->GetRect();
    const Vector2 ps(pr.width, pr.height);
    // Parent 800 wide with its pivot in the middle starts at -400; anchors 0.25 to 0.75 and own
    // pivot 0 give -400 + 800 * 0.25 = -200.
    return Vector2(pr.x, pr.y) + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);
    if (driver_ && driver_->IsRootCanvas()) {
        driver_->DriveRoot();
        return;
    }
    const Vector3 lp = LocalPosition();
    const Vector2 local(lp.x, lp.y);
    const Vector2 ref = AnchorReference();
    // Someone moved the local position since the last sync: take it as a new anchored position.
    if (synced_) {
        // Measured from the old reference, where the move was made. If local went from 110 to 130
        // with reference 100, the anchored position is 30; should the reference now be 150, the
        // object lands at 180.
        if (local != lastLocal_) anchoredPosition_ = local - lastReference_;
    } else if (local != Vector2(0, 0)) {
        anchoredPosition_ = local - ref;
    }
    const Vector2 want = ref + anchoredPosition_;
    if (want != local) self->SetLocalPosition(Vector3(want, lp.z));
    lastReference_ = ref;
    lastLocal_ = want;
    synced_ = true;
}

void RectTransform::OnTransformParentChanged() {
    // A reparent that kept the world pose changed the local position: the
    // object stays where it is. One that kept local values keeps its layout.
    const Vector3 lp = LocalPosition();
    const Vector2 local(lp.x, lp.y);
    const bool moved = synced_ ? local != lastLocal_ : local != Vector2(0, 0);
    const Vector2 ref = AnchorReference();
    // The local position is already in the new parent's space, so the new reference applies here,
    // unlike in Sync.
    if (moved) anchoredPosition_ = local - ref;
    lastReference_ = ref;
    // Recorded as seen, so the Sync below does not take the reparent for another outside move.
    lastLocal_ = local;
    synced_ = true;
    Sync();
}

void RectTransform::SyncChain() const {
    // Child before parent is fine: Sync needs only the parent's rectangle, which does not depend
    // on the parent's position.
    for (const Transform* t = this; t; t = t->Parent())
        if (const RectTransform* r = AsRect(t)) r->Sync();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    const Shape before = CurrentShape();
    anchoredPosition_ = p;
    Sync();
    MarkIfChanged(before);
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    if (offset != Vector2(0, 0)) Redraw::Mark();
    sizeDelta_ -= offset;
    SetAnchoredPosition(AnchoredPosition() + offset * (Vector2(1, 1) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    if (offset != Vector2(0, 0)) Redraw::Mark();
    sizeDelta_ += offset;
    SetAnchoredPosition(AnchoredPosition() + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Shape before = CurrentShape();
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    MarkIfChanged(before);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Sync();
    Redraw::Mark();  // set up once when built: no need to compare
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 pos, Vector2 size) {
    Sync();
    Redraw::Mark();
    anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
    sizeDelta_ = size;
    SetAnchoredPosition(pos);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    SyncChain();
    const Rect r = GetRect();
    const Matrix4x4 m = LocalToWorldMatrix();
    const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i], 0, 1));
}

// A rotated rectangle gets larger bounds: 100 by 100 turned 45 degrees measures about 141 each
// way.
Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    SyncChain();
    // The plane's 2D affine part only: a flattened z scale must not make it singular.
    const Matrix4x4 m = LocalToWorldMatrix();
    const glm::mat2 a{Vector2(m[0]), Vector2(m[1])};
    // A rectangle scaled to nothing has no inside.
    if (std::abs(glm::determinant(a)) < 1e-12f) return {NAN, NAN};
    return glm::inverse(a) * (screen - Vector2(m[3]));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 p = ScreenToLocal(screen);
    const Rect r = GetRect();
    // Edges count as inside. The NaN point of a collapsed rectangle fails every comparison, so it
    // contains nothing.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine
