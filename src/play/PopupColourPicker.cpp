#include "play/PopupColourPicker.h"

#include "engine/ui/Button.h"
#include "play/ColorPaintingState.h"
#include "play/ColourPickerController.h"
#include "play/GameManager.h"
#include "play/ItemColor.h"
#include "ui/AudioManager.h"

namespace spindle {

void PopupColourPicker::OnEnable() {
    ShowHidable::OnEnable();
    engine::Ref<PopupColourPicker> self(this);
    if (closeBtn)
        closeToken = closeBtn->onClick.Add([self] {
            if (self) self->OnClickClose();
        });
    if (doneBtn)
        doneToken = doneBtn->onClick.Add([self] {
            if (self) self->OnClickDone();
        });
}

void PopupColourPicker::OnDisable() {
    ShowHidable::OnDisable();
    if (closeBtn) closeBtn->onClick.Remove(closeToken);
    if (doneBtn) doneBtn->onClick.Remove(doneToken);
}

void PopupColourPicker::OnClickClose() {
    AudioManager::ButtonClick();
    Hide(true);
}

void PopupColourPicker::OnClickDone() {
    AudioManager::ButtonClick();
    if (!colourPickerController) return;
    const engine::Color colour = colourPickerController->CurColor();
    GameManager* gm = GameManager::Instance();
    ColorPaintingState* stage = gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
    if (!stage) return;
    Hide(true);
    stage->ChangePainterColor(colour, colour);
    ItemColor::ItemColorChanged.Invoke(-1);
}

}  // namespace spindle
