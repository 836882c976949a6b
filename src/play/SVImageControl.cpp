#include "play/SVImageControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/ColourPickerController.h"

namespace spindle {

void SVImageControl::Awake() {
    svRawImg = GetComponent<engine::Image>();
    rect = dynamic_cast<engine::RectTransform*>(transform());
    if (pickerImg) pickerRect = dynamic_cast<engine::RectTransform*>(pickerImg->transform());
}

void SVImageControl::OnPointerDown(engine::PointerEventData& e) { UpdateColour(e.position); }

// The marker follows from the first pixel of movement, not after the drag threshold.
void SVImageControl::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void SVImageControl::OnDrag(engine::PointerEventData& e) { UpdateColour(e.position); }

void SVImageControl::UpdateColour(engine::Vector2 screen) {
    if (!rect) return;
    const engine::Rect r = rect->GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    const engine::Vector2 local = rect->ScreenToLocal(screen);
    if (std::isnan(local.x) || std::isnan(local.y)) return;
    // Local space has its origin at the pivot; the square spans r.
    const float x = std::clamp(local.x, r.xMin(), r.xMax());
    const float y = std::clamp(local.y, r.yMin(), r.yMax());
    const float s = (x - r.xMin()) / r.width;
    const float v = (y - r.yMin()) / r.height;
    PlaceMarker(s, v);
    if (colourPickerController) colourPickerController->SetSV(s, v);
}

void SVImageControl::PlaceMarker(float s, float v) {
    if (!rect || !pickerRect) return;
    const engine::Rect r = rect->GetRect();
    s = engine::Clamp01(s);
    v = engine::Clamp01(v);
    // The marker is anchored at the square's centre.
    pickerRect->SetAnchoredPosition({r.xMin() + s * r.width - r.center().x, r.yMin() + v * r.height - r.center().y});
    // Light over dark colours, dark over light ones.
    if (pickerImg) pickerImg->SetColor(engine::Color::HSVToRGB(0, 0, 1 - v));
}

}  // namespace spindle
