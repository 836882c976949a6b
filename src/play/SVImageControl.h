#pragma once
// The saturation/value square of the colour picker: a press, and a drag that
// started on it, put the marker under the finger (held inside the square) and
// pick saturation from left to right and value from bottom to top. A finger
// dragged out of the square keeps the marker at the nearest edge; lifting it
// anywhere keeps the last colour.
// Lifecycle: Awake (takes its rectangles).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace spindle {

class ColourPickerController;

class SVImageControl : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IDragHandler {
public:
    // Scene-set.
    engine::Ref<ColourPickerController> colourPickerController;
    engine::Ref<engine::Image> pickerImg;  // the marker inside the square

    void Awake() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // Picks the colour at the screen point (clamped into the square).
    void UpdateColour(engine::Vector2 screen);
    // Puts the marker where saturation `s` and value `v` lie, without picking.
    void PlaceMarker(float s, float v);

private:
    engine::Ref<engine::Image> svRawImg;
    engine::Ref<engine::RectTransform> rect, pickerRect;
};

}  // namespace spindle
