#pragma once
// A value between a minimum and a maximum (0..1 by default) set by dragging
// along the slider. Pressing moves the value under the finger at once (or
// grabs the handle where it was touched); onPointerDown and onPointerUp mark
// the press and its release, onValueChanged every change. The fill rectangle
// stretches to the value and the handle sits at it.
// Lifecycle: OnEnable (visuals), OnDisable (a held slider counts as released).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Event<float> onValueChanged;
    Event<> onPointerDown;  // press on an interactable slider
    Event<> onPointerUp;    // its release (or the slider going away while held)

    void OnEnable() override;
    void OnDisable() override;

    float Value() const { return value_; }
    // Clamps (and rounds with whole numbers); onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, t)); }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);
    bool IsHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    RectTransform* DragArea() const;
    int Axis() const;
    bool Reversed() const;

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    Vector2 grabOffset_{0, 0};
    bool held_ = false;
};

}  // namespace engine
