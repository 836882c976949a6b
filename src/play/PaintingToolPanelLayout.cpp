// The scene data of the painting tool panel: its tabs, items and palette
// button, and the colour picker dialog beside it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/ColorTable.h"
#include "play/ItemColor.h"
#include "play/ItemMarker.h"
#include "play/MarkerTable.h"
#include "play/PaintingToolPanel.h"
#include "play/PopupColourPicker.h"
#include "services/LoadingRewardAd.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{1040, 430};
constexpr float kTabHeight = 112;
constexpr int kColorsPerRow = 9;
constexpr Vector2 kColorItem{100, 100};
constexpr Vector2 kMarkerItem{180, 226};

engine::Image* Badge(engine::Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 size) {
    engine::Image* i = UiFactory::CreateIcon(parent, sprite, size);
    UiFactory::Rect(i)->Place(anchor, {0, 0}, size);
    return i;
}

// A button with child 0 its picture, 1 the tick, 2 the advert badge.
engine::Button* ItemButton(engine::Transform* row, int i, Vector2 size, Vector2 pos) {
    engine::Button* b = UiFactory::CreateButton(row, "Item" + std::to_string(i), "panel_card", "", size);
    UiFactory::Rect(b)->Place({0, 1}, pos, size);
    engine::Image* pic = UiFactory::CreateImage(b->transform(), "Picture", "", size * 0.82f);
    pic->SetType(engine::ImageType::Simple);
    pic->SetPreserveAspect(true);
    pic->SetRaycastTarget(false);
    Badge(b->transform(), "icon_tick", {1, 1}, {44, 44});
    Badge(b->transform(), "icon_ad", {0, 1}, {48, 48});
    return b;
}

engine::GameObject* BuildColors(engine::Transform* body) {
    engine::GameObject* row = UiFactory::CreateObject("Colors", body, {0, 0});
    UiFactory::Rect(row)->Stretch(26, 26, 26, 26);
    const ColorTable& colors = ColorTable::Default();
    const float gapX = (kPanelSize.x - 52 - kColorsPerRow * kColorItem.x) / (kColorsPerRow - 1);
    for (int i = 0; i < colors.Count(); ++i) {
        const Vector2 pos{(i % kColorsPerRow) * (kColorItem.x + gapX), -(i / kColorsPerRow) * (kColorItem.y + 16)};
        engine::Button* b = ItemButton(row->transform(), i, kColorItem, pos);
        auto* item = b->gameObject()->AddComponent<ItemColor>();
        item->colorTable = &colors;
        // Off until the indicator finds no advert ready (a usable colour never shows it).
        engine::Image* spin = UiFactory::CreateIcon(b->transform(), "spinner", {64, 64});
        spin->SetEnabled(false);
        item->loadingRewardAd = spin->gameObject()->AddComponent<LoadingRewardAd>();
    }
    return row;
}

engine::GameObject* BuildMarkers(engine::Transform* body) {
    engine::GameObject* row = UiFactory::CreateObject("Markers", body, {0, 0});
    UiFactory::Rect(row)->Stretch(26, 26, 26, 26);
    const MarkerTable& markers = MarkerTable::Default();
    const float gapX = (kPanelSize.x - 52 - markers.Count() * kMarkerItem.x) / std::max(markers.Count() - 1, 1);
    for (int i = 0; i < markers.Count(); ++i) {
        engine::Button* b = ItemButton(row->transform(), i, kMarkerItem, {i * (kMarkerItem.x + gapX), 0});
        // The pen's picture belongs to the button; the item does not set it. The
        // image holds the sprite: the asset cache lets go of art nobody holds
        // once a scene is built.
        if (auto* pic = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
            pic->SetSprite(engine::AssetDatabase::LoadSprite(markers.GetMarkerInfo(i)->image));
        b->gameObject()->AddComponent<ItemMarker>()->markerTable = &markers;
    }
    return row;
}

// A tab: child 0 its label, child 1 the dimming mask shown while it is not selected.
engine::Button* Tab(engine::Transform* panel, const std::string& name, const std::string& label, float x) {
    engine::Button* tab = UiFactory::CreateButton(panel, name, "tab_active", label, {260, kTabHeight + 16}, 44);
    UiFactory::Rect(tab)->Place({0, 1}, {x, 0}, {260, kTabHeight + 16});
    engine::Image* mask = UiFactory::CreateImage(tab->transform(), "Mask", "tab_active", {260, kTabHeight + 16},
                                                 engine::Color(0.25f, 0.15f, 0.08f, 0.55f));
    UiFactory::Rect(mask)->Stretch();
    mask->SetRaycastTarget(false);
    return tab;
}

}  // namespace

PaintingToolPanel* PaintingToolPanel::Build(engine::Transform* parent) {
    engine::GameObject* panelGo = UiFactory::CreateObject("PaintingToolPanel", parent, kPanelSize);
    UiFactory::Rect(panelGo)->Place({0.5f, 0}, {0, 24}, kPanelSize);
    engine::Button* colorTab = Tab(panelGo->transform(), "ColorTab", "Colours", 30);
    engine::Button* markerTab = Tab(panelGo->transform(), "MarkerTab", "Markers", 300);

    const Vector2 bodySize{kPanelSize.x, kPanelSize.y - kTabHeight};
    engine::Image* body = UiFactory::CreateImage(panelGo->transform(), "Body", "panel_wood", bodySize);
    UiFactory::Rect(body)->Place({0.5f, 0}, {0, 0}, bodySize);

    engine::Button* palette =
        UiFactory::CreateButton(panelGo->transform(), "Palette", "button_round_orange", "", {150, 150});
    UiFactory::Rect(palette)->Place({1, 1}, {-24, 34}, {150, 150});
    engine::Image* paletteIcon = UiFactory::CreateIcon(palette->transform(), "icon_palette", {104, 104});
    UiFactory::Rect(paletteIcon)->Place({0.5f, 0.5f}, {0, 6}, {104, 104});
    engine::Image* paletteAd = Badge(palette->transform(), "icon_ad", {1, 1}, {60, 60});

    auto* panel = panelGo->AddComponent<PaintingToolPanel>();
    panel->colorTabBtn = colorTab;
    panel->markerTabBtn = markerTab;
    panel->paletteBtn = palette;
    panel->palettAdIconObj = paletteAd->gameObject();
    panel->colorsContainer = BuildColors(body->transform());
    panel->markersContainer = BuildMarkers(body->transform());
    panel->markersContainer->SetActive(false);
    panel->markerTable = &MarkerTable::Default();
    panel->colourPickerPopup = PopupColourPicker::Build(parent);
    return panel;
}

}  // namespace spindle
