#pragma once
// Base of the interactive widgets: the interactable switch (also gated by the
// CanvasGroups above) and the colour tint of the target graphic for the
// normal, pressed and disabled states, faded over a short time.
// Lifecycle: Awake (finds the target graphic), Update (tint), OnDisable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    SelectionState CurrentState() const;
    // Held down by a finger that is still over it.
    bool IsPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    // Sets the tint of the current state at once (no fade).
    void SnapTint();
    bool pressed_ = false;
    bool inside_ = false;

private:
    Color StateColor() const;
    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    Color tint_ = Color::White();
};

}  // namespace engine
