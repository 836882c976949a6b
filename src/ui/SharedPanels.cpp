#include "ui/SharedPanels.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/AudioManager.h"
#include "ui/EffectRotation.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelKit.h"
#include "ui/PanelOffline.h"
#include "ui/SettingPanel.h"
#include "ui/SharedUIManager.h"
#include "ui/TextShowGraphicPlatform.h"
#include "ui/ToastMessage.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;
using engine::Vector2;

namespace {

// A spinner that turns clockwise (its brightest dot leads that way), on unscaled time.
void AddSpinner(engine::Transform* parent, Vector2 pos, float size) {
    engine::Image* s = UiFactory::CreateImage(parent, "Spinner", "spinner", {size, size});
    // Decoration only; touches pass to whatever lies behind it.
    s->SetRaycastTarget(false);
    UiFactory::Rect(s)->SetAnchoredPosition(pos);
    auto* spin = s->gameObject()->AddComponent<EffectRotation>();
    spin->speed = -300;
}

// Wood under a warm brown wash, over the whole screen.
void AddCurtain(engine::Transform* parent, Color tint) {
    engine::Image* bg = UiFactory::CreateImage(parent, "Curtain", "", {0, 0}, tint, 0);
    UiFactory::Rect(bg)->Stretch();
    engine::Image* grain = UiFactory::CreateImage(parent, "Grain", "", {0, 0}, tint.WithAlpha(0.35f), 0);
    // Tiled grain, stretched: every texel of the file.
    if (auto wood = engine::AssetDatabase::LoadSprite("play/wood_grain", engine::ArtTexels::File)) {
        grain->SetSprite(std::move(wood));
        grain->SetColor(Color::Bytes(255, 214, 170, 60));
    }
    UiFactory::Rect(grain)->Stretch();
    grain->SetRaycastTarget(false);
}

// The source sits on a child object of its own, so its clip, loop flag and volume are set apart
// from the other sources.
engine::AudioSource* Source(engine::Transform* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
}

// A row of the settings dialog: icon, label and a toggle button on the right.
engine::Button* SettingRow(engine::Transform* parent, const std::string& name, const std::string& icon,
                           const std::string& label, float y) {
    engine::Image* row = UiFactory::CreateImage(parent, name, "panel_inset", {0, 150});
    // Anchored to both top corners, the row takes its width from the parent: the size delta's 0
    // means no difference from the parent's width, and 150 is the height. With the pivot on the
    // top edge, `y` is the offset of the row's top, so it is negative going down.
    UiFactory::Rect(row)->SetAnchors({0, 1}, {1, 1});
    UiFactory::Rect(row)->SetPivot({0.5f, 1});
    UiFactory::Rect(row)->SetSizeDelta({0, 150});
    UiFactory::Rect(row)->SetAnchoredPosition({0, y});
    row->SetRaycastTarget(false);
    engine::Image* ic = UiFactory::CreateImage(row->transform(), "Icon", icon, {104, 104});
    UiFactory::Rect(ic)->Place({0, 0.5f}, {24, 2}, {104, 104});
    ic->SetRaycastTarget(false);
    engine::Text* t = UiFactory::CreateText(row->transform(), "Label", label, 50, {0, 0}, Palette::Ink(),
                                            engine::TextAnchor::MiddleLeft);
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->SetBestFit(true, 32, 48);
    // The insets keep the label between its neighbours: the icon ends at 24 + 104 = 128 and the
    // label starts at 148; the toggle takes 28 + 168 = 196 from the right and the label stops at
    // 210. Change these numbers together.
    UiFactory::Rect(t)->Stretch(148, 0, 210, 0);
    // The "on" picture is only a start; SettingPanel's Awake replaces it according to the stored
    // setting.
    engine::Button* toggle = UiFactory::CreateButton(row->transform(), "Toggle", "toggle_on", "", {168, 96});
    UiFactory::Rect(toggle)->Place({1, 0.5f}, {-28, 4}, {168, 96});
    return toggle;
}

}  // namespace

LoadingPanel* SharedPanels::BuildLoadingPanel(engine::Transform* parent) {
    engine::GameObject* root = PanelKit::CreatePanelObject(parent, "LoadingPanel");
    AddCurtain(root->transform(), Palette::Curtain());
    engine::Image* plaque = UiFactory::CreateImage(root->transform(), "Plaque", "panel_dark", {520, 420});
    plaque->SetRaycastTarget(false);
    // Offsets are from the plaque's centre: the spinner covers -25 to 125 and the label below it
    // -150 to -60, both within the plaque's half height of 210.
    AddSpinner(plaque->transform(), {0, 50}, 150);
    engine::Text* t = PanelKit::CreateTitle(plaque->transform(), "Loading...", 56, {440, 90});
    UiFactory::Rect(t)->SetAnchoredPosition({0, -105});
    auto* panel = root->AddComponent<LoadingPanel>();
    // Fades instead of the default pop-in. The animator goes on while the root is inactive, so
    // `anim` is set before the first Show.
    PanelKit::Animate(panel, PanelAnimations::Fade());
    return panel;
}

PanelLoadingTarn* SharedPanels::BuildLoadingTarnPanel(engine::Transform* parent) {
    engine::GameObject* root = PanelKit::CreatePanelObject(parent, "PanelLoadingTarn");
    AddCurtain(root->transform(), Color::Bytes(120, 72, 36));
    engine::Image* badge = UiFactory::CreateImage(root->transform(), "Badge", "panel_wood", {760, 420});
    UiFactory::Rect(badge)->SetAnchoredPosition({0, 160});
    engine::Text* name = PanelKit::CreateTitle(badge->transform(), "Spindle", 130, {0, 0});
    // The name and the tagline share the badge's height of 420 without overlapping: the name runs
    // from 150 to 360 above the bottom edge, the tagline from 80 to 420 - 270 = 150.
    UiFactory::Rect(name)->Stretch(60, 150, 60, 60);
    engine::Text* tag =
        UiFactory::CreateText(badge->transform(), "Tagline", "Wood-turning workshop", 44, {0, 0}, Palette::Ink());
    tag->SetFontStyle(engine::FontStyle::Italic);
    UiFactory::Rect(tag)->Stretch(60, 80, 60, 270);
    // Placed on the root, not the badge, so it is measured from the screen's centre: it covers
    // -285 to -155, below the badge's lower edge at 160 - 210 = -50.
    AddSpinner(root->transform(), {0, -220}, 130);
    auto* panel = root->AddComponent<PanelLoadingTarn>();
    PanelKit::Animate(panel, PanelAnimations::Fade());
    return panel;
}

SettingPanel* SharedPanels::BuildSettingPanel(engine::Transform* parent) {
    PanelParts parts;
    // SettingPanel's Awake wires the close button itself. With CreateDialog's wiring on as well,
    // one click would run two handlers and ask for the click sound twice.
    auto* panel = PanelKit::CreateDialog<SettingPanel>(parent, "SettingPanel", "Settings", {860, 780}, &parts,
                                                       /*wireClose=*/false);
    engine::Transform* content = parts.content;
    // The component already exists, but its root is inactive, so Awake has not run and these
    // assignments are still in time. The first row covers -30 to -180 and the second -200 to -350,
    // leaving a gap of 20; another row would start at -370 and run into the privacy button.
    panel->soundAndMusicBtn = SettingRow(content, "SoundRow", "icon_sound_on", "Sound & Music", -30);
    panel->vibrateBtn = SettingRow(content, "VibrationRow", "icon_vibration_on", "Vibration", -200);
    panel->soundAndMusicOnSprite = panel->vibrateOnSprite = engine::LoadUiSprite("toggle_on");
    panel->soundAndMusicOffSprite = panel->vibrateOffSprite = engine::LoadUiSprite("toggle_off");
    panel->closeBtn = parts.closeButton;

    engine::Button* privacy =
        UiFactory::CreateButton(content, "Privacy", "button_blue", "Privacy options", {560, 150}, 46);
    UiFactory::Rect(privacy)->Place({0.5f, 0}, {0, 50}, {560, 150});
    // SettingPanel shows or hides this button on every activation, so its state here does not
    // matter.
    panel->privacyBtn = privacy;

    engine::Text* device =
        UiFactory::CreateText(content, "Graphics", "", 30, {600, 44}, Palette::Ink().WithAlpha(0.6f));
    UiFactory::Rect(device)->Place({0.5f, 0}, {0, 2}, {600, 44});
    device->gameObject()->AddComponent<TextShowGraphicPlatform>();
    return panel;
}

// A plain object without ShowHidable: it has no animation, completion callback or ShowStateChanged
// event. It is shown with SetActive(true), and PanelOffline's Update, which runs only while it is
// active, switches it off again.
engine::GameObject* SharedPanels::BuildOfflinePanel(engine::Transform* parent) {
    engine::GameObject* root = UiFactory::CreateObject("OfflinePanel", parent);
    root->SetActive(false);
    UiFactory::Rect(root)->Stretch();
    engine::Image* dim = UiFactory::CreateImage(root->transform(), "Dim", "", {0, 0}, Palette::Dim(), 0);
    UiFactory::Rect(dim)->Stretch();
    engine::Image* card = UiFactory::CreateImage(root->transform(), "Card", "panel_light", {880, 560});
    engine::Image* icon = UiFactory::CreateImage(card->transform(), "Icon", "icon_info", {120, 120});
    UiFactory::Rect(icon)->Place({0.5f, 1}, {0, 60}, {120, 120});
    icon->SetRaycastTarget(false);
    engine::Text* title =
        UiFactory::CreateText(card->transform(), "Title", "No internet connection", 54, {0, 0}, Palette::Ink());
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Measured from the bottom of the 560 high card, the title takes 380 to 480, the body 120 to
    // 370 and the spinner 40 to 120.
    UiFactory::Rect(title)->Stretch(50, 380, 50, 80);
    engine::Text* body = UiFactory::CreateText(
        card->transform(), "Body", "Check your connection.\nThe workshop opens again as soon as you are back online.",
        40, {0, 0}, Palette::Ink());
    UiFactory::Rect(body)->Stretch(70, 120, 70, 190);
    AddSpinner(card->transform(), {0, -200}, 80);
    root->AddComponent<PanelOffline>();
    return root;
}

ToastMessage* SharedPanels::BuildToast(engine::Transform* parent) {
    engine::GameObject* root = UiFactory::CreateObject("Toast", parent);
    root->SetActive(false);
    UiFactory::Rect(root)->Stretch();
    engine::Image* bg = UiFactory::CreateImage(root->transform(), "ToastBg", "toast_bg", {1000, 144});
    UiFactory::Rect(bg)->Place({0.5f, 0}, {0, 420}, {1000, 144});
    bg->SetRaycastTarget(false);
    // Callers give toast sizes for a phone-width layout (28 is the usual); on
    // the 1080-wide canvas the message is laid out at 1 / 1.5 and drawn 1.5x.
    engine::Text* t = UiFactory::CreateText(bg->transform(), "Message", "", 28, {600, 56});
    // The scale turns the 600 x 56 box into 900 x 84 on screen, inside the 1000 x 144 background,
    // and size 28 into 42.
    t->transform()->SetLocalScale({1.5f, 1.5f, 1});
    UiFactory::Rect(t)->SetAnchoredPosition({0, 5});
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(Palette::Outline(), 2);
    // Only the background, with the message under it, is hidden. The root that carries
    // ToastMessage becomes active below, so the component can be live while nothing is drawn.
    bg->gameObject()->SetActive(false);
    auto* toast = root->AddComponent<ToastMessage>();
    toast->bgImage = bg;
    toast->txtMessage = t;
    // Under an inactive parent, as in Build, this sets only the object's own flag, and the toast
    // wakes together with the canvas.
    root->SetActive(true);
    return toast;
}

SharedUIManager* SharedPanels::Build() {
    engine::Canvas* canvas = UiFactory::CreateCanvas("SharedUI", CANVAS_ORDER);
    engine::GameObject* go = canvas->gameObject();
    engine::Transform* t = go->transform();
    // Off until every reference is set; otherwise the manager would wake at AddComponent with
    // empty fields.
    go->SetActive(false);
    auto* manager = go->AddComponent<SharedUIManager>();
    manager->loadingPanel = BuildLoadingPanel(t);
    manager->loadingTarnPanel = BuildLoadingTarnPanel(t);
    manager->settingPanel = BuildSettingPanel(t);
    manager->offlinePanelObj = BuildOfflinePanel(t);
    // Added last, so as the last sibling the toast draws over the curtains and dialogs. The
    // manager keeps no reference to it.
    BuildToast(t);
    go->SetActive(true);
    return manager;
}

AudioManager* SharedPanels::BuildAudioManager() {
    engine::GameObject* go = engine::GameObject::Create("AudioManager");
    go->SetActive(false);
    auto* audio = go->AddComponent<AudioManager>();
    engine::Transform* t = go->transform();
    audio->soundSource = Source(t, "SoundSource");
    engine::AudioSource* music = Source(t, "BgMusicSource");
    music->SetClip(AudioManager::LoadClip("music", true));  // streamed: 0.3 MB, not 5.6 MB decoded
    music->SetLoop(true);
    music->SetVolume(0.5f);
    audio->bgMusicSource = music;
    engine::AudioSource* carving = Source(t, "CravingSoundSource");
    carving->SetClip(AudioManager::LoadClip("carving_loop"));
    carving->SetLoop(true);
    carving->SetVolume(0.6f);
    audio->cravingSoundSource = carving;
    audio->clickSound = AudioManager::LoadClip("click");
    audio->collectedCoinSound = AudioManager::LoadClip("coin");
    go->SetActive(true);
    return audio;
}

}  // namespace spindle
