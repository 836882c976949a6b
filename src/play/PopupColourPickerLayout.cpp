// The scene data of the colour picker dialog: the saturation/value square
// with its ring, the hue strip with its knob, the preview, the hex field and
// the done button, on the game's dialog card.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "play/ColourPickerController.h"
#include "play/PopupColourPicker.h"
#include "play/SVImageControl.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr float kSquare = 600;
constexpr float kStripWidth = 120;

// A picture (plain white until its texture is set) on a dark frame just outside it.
engine::Image* Picture(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    constexpr float rim = 8;
    engine::Image* frame = UiFactory::CreateImage(parent, std::string(name) + "Frame", "", size + Vector2(2 * rim),
                                                  Palette::Outline(), 14);
    UiFactory::Rect(frame)->Place(anchor, pos + (anchor - Vector2(0.5f)) * (2 * rim), size + Vector2(2 * rim));
    frame->SetRaycastTarget(false);
    engine::Image* img = UiFactory::CreateImage(parent, name, "", size, engine::Color::White(), 0);
    img->SetType(engine::ImageType::Simple);
    UiFactory::Rect(img)->Place(anchor, pos, size);
    return img;
}

SVImageControl* BuildSquare(engine::Transform* content, ColourPickerController* picker) {
    engine::Image* square = Picture(content, "SatVal", {0, 1}, {8, -8}, {kSquare, kSquare});
    engine::Image* ring = UiFactory::CreateIcon(square->transform(), "picker_ring", {72, 72});
    auto* control = square->gameObject()->AddComponent<SVImageControl>();
    control->colourPickerController = picker;
    control->pickerImg = ring;
    picker->satValRawImg = square;
    picker->svImageControl = control;
    return control;
}

engine::Slider* BuildHueStrip(engine::Transform* content, ColourPickerController* picker) {
    engine::Image* strip = Picture(content, "Hue", {1, 1}, {-8, -8}, {kStripWidth, kSquare});
    auto* slider = strip->gameObject()->AddComponent<engine::Slider>();
    slider->SetDirection(engine::SliderDirection::BottomToTop);
    engine::GameObject* area = UiFactory::CreateObject("Handle Slide Area", strip->transform());
    UiFactory::Rect(area)->Stretch();
    engine::Image* knob = UiFactory::CreateIcon(area->transform(), "hue_knob", {kStripWidth + 40, 56});
    UiFactory::Rect(knob)->SetAnchors({0.5f, 0}, {0.5f, 0});
    slider->SetHandleRect(UiFactory::Rect(knob));
    slider->SetTargetGraphic(knob);
    picker->hueRawImg = strip;
    picker->hueSlider = slider;
    engine::Ref<ColourPickerController> ref(picker);
    slider->onValueChanged.Add([ref](float) {
        if (ref) ref->UpdateSVImage();
    });
    return slider;
}

void BuildOutputRow(engine::Transform* content, ColourPickerController* picker) {
    engine::Image* preview = Picture(content, "Output", {0, 0}, {8, 170}, {240, 120});
    picker->outputRawImg = preview;
    engine::Text* hash = UiFactory::CreateText(content, "Hash", "#", 56, {50, 120}, Palette::Ink());
    UiFactory::Rect(hash)->Place({0, 0}, {276, 170}, {50, 120});
    hash->SetFontStyle(engine::FontStyle::Bold);
    engine::InputField* hex = UiFactory::CreateInputField(content, "Hex", {420, 120}, "RRGGBB");
    UiFactory::Rect(hex)->Place({0, 0}, {330, 170}, {420, 120});
    hex->SetCharacterLimit(9);  // "#RRGGBBAA"
    picker->hexInputField = hex;
    engine::Ref<ColourPickerController> ref(picker);
    hex->onEndEdit.Add([ref](const std::string&) {
        if (ref) ref->OnColourHexInputFieldEndEdit();
    });
}

}  // namespace

PopupColourPicker* PopupColourPicker::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* popup = PanelKit::CreateDialog<PopupColourPicker>(parent, "PopupColourPicker", "Mix a colour", {920, 1180},
                                                            &parts, false);
    auto* picker = parts.root->AddComponent<ColourPickerController>();
    BuildSquare(parts.content, picker);
    BuildHueStrip(parts.content, picker);
    BuildOutputRow(parts.content, picker);
    engine::Button* done = UiFactory::CreateButton(parts.content, "Done", "button_green", "Done", {420, 150}, 60);
    UiFactory::Rect(done)->Place({0.5f, 0}, {0, -10}, {420, 150});
    popup->closeBtn = parts.closeButton;
    popup->doneBtn = done;
    popup->colourPickerController = picker;
    return popup;
}

}  // namespace spindle
