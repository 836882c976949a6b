#pragma once
// The colour picker dialog opened from the painting tool panel's palette
// button. Done gives the brush the picked colour as a constant colour and
// clears the colour items' ticks; close just hides the dialog.
// Lifecycle: OnEnable / OnDisable (the base step, then the button handlers).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace spindle {

class ColourPickerController;

class PopupColourPicker : public ShowHidable {
public:
    // Scene-set.
    engine::Ref<engine::Button> closeBtn, doneBtn;
    engine::Ref<ColourPickerController> colourPickerController;

    // The dialog (hidden) with its picker, under `parent` (a canvas).
    static PopupColourPicker* Build(engine::Transform* parent);

    void OnEnable() override;
    void OnDisable() override;

    void OnClickClose();
    void OnClickDone();

private:
    engine::Event<>::Token closeToken = 0, doneToken = 0;
};

}  // namespace spindle
