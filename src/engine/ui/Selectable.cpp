/*
 * Tracks whether a widget is pressed and tints its target graphic to match. The pointer handlers
 * only set two flags; Update derives the state from them on each run and moves the tint towards
 * that state's colour. Enabling, disabling or changing the target skips the fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A target that was set before Awake is kept.
    if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
    // Cleared before the snap, so the tint is not taken from the pressed state.
    pressed_ = inside_ = false;
    SnapTint();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    SnapTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

SelectionState Selectable::CurrentState() const {
    // Checked first, so a widget switched off while held shows as disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c;
    switch (CurrentState()) {
        case SelectionState::Normal: c = colors_.normal; break;
        case SelectionState::Pressed: c = colors_.pressed; break;
        case SelectionState::Disabled: c = colors_.disabled; break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::SnapTint() {
    tint_ = StateColor();
    if (Graphic* g = target_.Get()) g->SetTint(tint_);
}

void Selectable::Update() {
    const Color want = StateColor();
    if (want == tint_) return;
    // Fade on unscaled time so paused games still answer the finger.
    const float step = colors_.fadeDuration > 0 ? Time::UnscaledDeltaTime() / colors_.fadeDuration : 1.0f;
    auto toward = [&](float a, float b) { return MoveTowards(a, b, step); };
    tint_ = {toward(tint_.r, want.r), toward(tint_.g, want.g), toward(tint_.b, want.b), toward(tint_.a, want.a)};
    if (Graphic* g = target_.Get()) g->SetTint(tint_);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // Makes the press count even if no enter event came before it.
    inside_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
// The press itself is remembered, so sliding back onto the widget shows it pressed again.
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

}  // namespace engine
