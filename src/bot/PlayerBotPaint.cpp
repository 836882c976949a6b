// The bot's choices on the painting tool panel: a colour or a marker from its
// tab and, now and then, a colour mixed in the picker (behind the palette's
// advert) by dragging on the hue strip and the saturation/value square.
#include <algorithm>

#include "bot/PlayerBot.h"
#include "bot/ScreenTargets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "play/ColorPaintingState.h"
#include "play/ColorTable.h"
#include "play/ColourPickerController.h"
#include "play/GameManager.h"
#include "play/ItemColor.h"
#include "play/ItemMarker.h"
#include "play/MarkerTable.h"
#include "play/PaintingToolPanel.h"
#include "play/PopupColourPicker.h"
#include "play/SVImageControl.h"
#include "play/UIManager.h"

namespace spindle::bot {

using engine::Vector2;

namespace {

// Frames of one drag on the picker.
constexpr int PICKER_DRAG_FRAMES = 24;

PaintingToolPanel* Panel() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->paintingToolPanel ? ui->paintingToolPanel->GetComponent<PaintingToolPanel>() : nullptr;
}

// The usable items of one kind, by index.
template <typename T>
std::vector<T*> UsableItems(bool T::*usable, int T::*index) {
    std::vector<T*> out;
    for (T* item : engine::GameObject::FindObjectsOfType<T>())
        if (item->*usable) out.push_back(item);
    std::sort(out.begin(), out.end(), [index](T* a, T* b) { return a->*index < b->*index; });
    return out;
}

// A point inside a widget's screen rectangle at fractions (fx, fy) from its lower left.
Vector2 At(const engine::Component* widget, float fx, float fy) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(widget->transform());
    const engine::Rect r = rt ? rt->WorldRect() : engine::Rect{};
    return {r.x + r.width * fx, r.y + r.height * fy};
}

}  // namespace

bool PlayerBot::UsesPicker(int index, int strokeNumber) {
    // Every other level mixes one colour of its own, on its second stroke.
    return index % 2 == 1 && strokeNumber == 1;
}

engine::Routine PlayerBot::ShowPaintTab(bool colours) {
    PaintingToolPanel* panel = Panel();
    if (!panel || panel->ColorTabSelected() == colours) co_return;
    engine::Ref<engine::Button> tab = colours ? panel->colorTabBtn : panel->markerTabBtn;
    engine::Ref<PaintingToolPanel> ref(panel);
    bool shown = false;
    co_await TapUntil(
        engine::Ref<engine::GameObject>(tab ? tab->gameObject() : nullptr),
        [ref, colours] { return !ref || ref->ColorTabSelected() == colours; }, 3, &shown);
}

engine::Routine PlayerBot::ChoosePaint(int index, int strokeNumber) {
    if (UsesPicker(index, strokeNumber)) {
        co_await PickColour(index);
    } else {
        co_await ShowPaintTab(true);
        const auto colours = UsableItems(&ItemColor::isFreeColor, &ItemColor::indexOfThisColor);
        if (!colours.empty()) {
            ItemColor* c = colours[static_cast<size_t>(index * 3 + strokeNumber * 2) % colours.size()];
            bool tapped = false;
            co_await Tap(engine::Ref<engine::GameObject>(c->gameObject()), 120, &tapped);
            if (tapped && c->colorInfo) level_->colours.push_back(c->colorInfo->name);
        }
    }
    if (strokeNumber % 2 == 0) co_return;
    co_await ShowPaintTab(false);
    const auto markers = UsableItems(&ItemMarker::isFreeMarker, &ItemMarker::indexOfThisMarker);
    if (markers.empty()) co_return;
    ItemMarker* m = markers[static_cast<size_t>(index + strokeNumber) % markers.size()];
    bool tapped = false;
    co_await Tap(engine::Ref<engine::GameObject>(m->gameObject()), 120, &tapped);
    if (tapped && m->markerInfo) level_->markers.push_back(m->markerInfo->name);
}

engine::Routine PlayerBot::Drag(Vector2 from, Vector2 to, int frames) {
    finger_.Press(from);
    co_await engine::NextFrame();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        finger_.MoveTo(from + (to - from) * t);
        co_await engine::NextFrame();
    }
    finger_.Release();
    co_await engine::NextFrame();
}

engine::Routine PlayerBot::PickColour(int index) {
    PaintingToolPanel* panel = Panel();
    if (!panel || !panel->colourPickerPopup || !panel->paletteBtn) co_return;
    engine::Ref<PopupColourPicker> popup = panel->colourPickerPopup;
    auto open = [popup] { return popup && popup->CurrentShowState() == ShowState::Show; };
    bool opened = false;
    pickingColour_ = true;
    co_await TapUntil(engine::Ref<engine::GameObject>(panel->paletteBtn->gameObject()), open, 3, &opened);
    if (opened && popup->colourPickerController) co_await MixAndDone(popup, index);
    pickingColour_ = false;
}

engine::Routine PlayerBot::MixAndDone(engine::Ref<PopupColourPicker> popup, int index) {
    engine::Ref<ColourPickerController> picker = popup->colourPickerController;
    // A hue and a shade of its own for each level. The strip is dragged past
    // its top or bottom now and then: the hue stays at the end it left by.
    const float hue = static_cast<float>((index * 37) % 100) / 100.0f;
    const bool overshoot = index % 4 == 3;
    if (engine::Slider* strip = picker->hueSlider.Get()) {
        const float end = overshoot ? 1.25f : hue;
        co_await Drag(At(strip, 0.5f, 0.5f), At(strip, 0.5f, end), PICKER_DRAG_FRAMES);
    }
    if (SVImageControl* square = picker->svImageControl.Get()) {
        const float s = 0.55f + 0.1f * static_cast<float>(index % 4), v = 0.6f + 0.08f * static_cast<float>(index % 5);
        co_await Drag(At(square, 0.2f, 0.2f), At(square, s, v), PICKER_DRAG_FRAMES);
    }
    if (!picker) co_return;
    std::string hex = "#";
    hex += engine::Color::ToHtmlStringRGB(picker->CurColor());
    Screenshot("picker");
    co_await Wait(2);
    bool done = false;
    co_await TapSelectable(engine::Ref<engine::Selectable>(popup->doneBtn.Get()), 120, &done);
    if (done) level_->colours.push_back(hex);
    co_await WaitUntil([popup] { return !popup || !popup->Showing(); }, 120, nullptr);
}

}  // namespace spindle::bot
