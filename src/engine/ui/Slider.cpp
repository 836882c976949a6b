/*
 * Maps a pointer position along one axis to a value in a range, and the value back to the anchors
 * of the fill and handle. Value changes go through Set, which clamps, redraws and then notifies. A
 * press that is accepted marks the slider as held; drags act only while it is held, and the held
 * flag pairs each press event with one release event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnDisable() {
    // A slider hidden mid-drag must not leave its listener thinking it is still held.
    if (held_) {
        // Cleared before the event, so a later OnPointerUp does not report the release twice.
        held_ = false;
        onPointerUp.Invoke();
    }
    Selectable::OnDisable();
}

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
    // The range may be given backwards, and std::clamp requires its bounds in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // Needed even for an equal value, because the range may have changed: value 1 fills all of
        // 0..1 but only a quarter of 0..4.
        UpdateVisuals();
        return;
    }
    value_ = v;
    // The value and visuals are up to date before listeners run.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const { return min_ == max_ ? 0.0f : InverseLerp(min_, max_, value_); }

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    // Switching on rounds the current value and notifies if that changes it, as from 0.6 to 1.
    Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = Axis();
    const float t = NormalizedValue();
    if (RectTransform* f = fill_.Get()) {
        Vector2 lo = f->AnchorMin(), hi = f->AnchorMax();
        // Only the sliding axis is changed. At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
        // reversed, with the handle at 0.25 or 0.75.
        lo[a] = Reversed() ? 1 - t : 0;
        hi[a] = Reversed() ? 1 : t;
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.Get()) {
        Vector2 lo = h->AnchorMin(), hi = h->AnchorMax();
        lo[a] = hi[a] = Reversed() ? 1 - t : t;
        h->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::DragArea() const {
    // The handle travels in its parent; without a handle, the fill's parent, else the slider.
    if (RectTransform* h = handle_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(h->Parent())) return p;
    if (RectTransform* f = fill_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(f->Parent())) return p;
    return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(Vector2 screen) {
    RectTransform* area = DragArea();
    if (!area) return;
    const Vector2 local = area->ScreenToLocal(screen) - grabOffset_;
    const Rect r = area->GetRect();
    const int a = Axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0 || std::isnan(local.x)) return;
    // In an area 200 wide starting at x -100, a local x of -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed. Points beyond the ends stop at 0 or 1.
    float t = Clamp01((local[a] - (a == 0 ? r.x : r.y)) / size);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // UpdateDrag subtracts this, so an offset left from an earlier grab would shift a press on the
    // track.
    grabOffset_ = {0, 0};
    RectTransform* h = handle_.Get();
    if (h && h->ContainsScreenPoint(e.position)) {
        // Grabbing the handle keeps it under the finger where it was touched.
        if (RectTransform* area = DragArea()) {
            const Vector2 handleCentre =
                area->ScreenToLocal(Vector2(h->TransformPoint(Vector3(h->GetRect().center(), 0))));
            // Touching at 58 a handle centred on 50 stores 8; dragging to 78 then puts the centre
            // at 70.
            grabOffset_ = area->ScreenToLocal(e.position) - handleCentre;
        }
    } else {
        UpdateDrag(e.position);
    }
    // Set after UpdateDrag, so a press on the track sends onValueChanged before onPointerDown,
    // while IsHeld() is still false.
    held_ = true;
    onPointerDown.Invoke();
}

void Slider::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // Skips releases whose press was refused or was already ended by OnDisable.
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

// Lets the handle follow small movements without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    // A slider made non-interactable while held stops following but stays held, so its release is
    // still reported.
    if (!held_ || !IsInteractable()) return;
    UpdateDrag(e.position);
}

}  // namespace engine
