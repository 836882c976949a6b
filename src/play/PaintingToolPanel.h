#pragma once
// The painting stage's tool panel: a colours tab and a markers tab, and the
// palette button that opens the free colour picker. Locked colours and
// markers are unlocked for good by a rewarded advert; the palette is
// unlocked by one for the current level only (until a replay or the scene
// is left). The items find their catalogue entries by their sibling index.
// Lifecycle: Awake (tabs, handlers), OnEnable (marker 2 in hand, palette
// prompt), OnDisable (closes the picker), OnDestroy.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace spindle {

class MarkerTable;
class PopupColourPicker;

class PaintingToolPanel : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Button> colorTabBtn, markerTabBtn, paletteBtn;
    engine::Ref<engine::GameObject> palettAdIconObj;  // the palette's advert badge
    engine::Ref<engine::GameObject> colorsContainer, markersContainer;
    const MarkerTable* markerTable = nullptr;
    engine::Ref<PopupColourPicker> colourPickerPopup;

    // Found on creation: the dimming mask (child 1) of each tab button; the
    // shown one marks the tab not selected.
    engine::Ref<engine::GameObject> colorTabMaskObj, markerTabMaskObj;
    bool hasPaletteUnlocked = false;  // paid for with an advert in this level

    // The panel, its items and the picker dialog, under `parent` (a canvas).
    static PaintingToolPanel* Build(engine::Transform* parent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitDefaultMarker();
    void ResetState();
    void ClickColorTab();
    void OnClickColorTab();
    void OnClickMarkerTab();
    void OnClickPalette();

    bool ColorTabSelected() const;

private:
    void ShowPicker();
    engine::Event<>::Token resetToken = 0, colorTabToken = 0, markerTabToken = 0, paletteToken = 0;
};

}  // namespace spindle
