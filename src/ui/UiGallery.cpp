/*
 * Builds a fixed sample screen from UiFactory widgets: a backdrop, a top bar, one panel of widget
 * rows and an empty stage strip. Build makes the canvas, then hands a parent transform to each row
 * helper, which places its widgets by literal offsets from that parent. The values shown are
 * samples written in place, not read from game state. The canvas, panel and stage end up in Parts,
 * which goes to the callbacks that AddExtra has stored in a list shared by all builds.
 */
#include "ui/UiGallery.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace spindle {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::Vector2;

namespace {
const Color kInk = Color::Bytes(74, 46, 26);
const Color kOutline = Color::Bytes(59, 36, 21);
const Color kCream = Color::Bytes(255, 246, 224);

// The list is a function-local static, made on first use, so AddExtra also works from another
// file's static initialiser. Nothing here empties it, so its entries run again on each later
// Build.
std::vector<std::function<void(const UiGallery::Parts&)>>& Extras() {
    static std::vector<std::function<void(const UiGallery::Parts&)>> e;
    return e;
}

// A child placed by its top-centre point, `y` down from the parent's top.
template <typename T>
T* AtTop(T* c, float x, float y) {
    RectTransform* rt = UiFactory::Rect(c);
    const Vector2 size = rt->SizeDelta();
    // Callers give y as a positive distance down, while anchored y grows upward, hence the minus:
    // y = 50 becomes -50. Place also takes a size, so the current one is read first and handed
    // back unchanged.
    rt->Place({0.5f, 1}, {x, -y}, size);
    return c;
}

Image* Icon(Transform* parent, const std::string& sprite, Vector2 size) {
    return UiFactory::CreateIcon(parent, sprite, size);
}

Text* Title(Transform* parent, const std::string& s, int size, Vector2 box) {
    Text* t = UiFactory::CreateText(parent, "Title", s, size, box, Color::White());
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(kOutline, 5);
    t->SetShadow(kOutline.WithAlpha(0.5f), {0, -6});
    return t;
}

// Each piece is anchored to its own spot on the top edge: coins at the left corner, settings at
// the right, ribbon in the centre. They keep their margins when the canvas width changes.
void TopBar(Transform* root) {
    Image* bar = UiFactory::CreateImage(root, "CoinBar", "coin_bar", {360, 104});
    UiFactory::Rect(bar)->Place({0, 1}, {70, -46}, {360, 104});
    Image* coin = Icon(bar->transform(), "icon_coin", {124, 124});
    // The negative x pushes the coin out past the bar's left end, and at 124 units it is also
    // taller than the 104-unit bar.
    UiFactory::Rect(coin)->Place({0, 0.5f}, {-34, 4}, {124, 124});
    Text* coins = UiFactory::CreateText(bar->transform(), "Coins", "12,480", 52, {240, 90}, Color::White());
    UiFactory::Rect(coins)->Place({1, 0.5f}, {-30, 4}, {240, 90});
    coins->SetAlignment(TextAnchor::MiddleRight);
    coins->SetFontStyle(engine::FontStyle::Bold);
    coins->SetOutline(kOutline, 3);

    engine::Button* settings = UiFactory::CreateButton(root, "Settings", "button_round_orange", "", {140, 147});
    UiFactory::Rect(settings)->Place({1, 1}, {-40, -30}, {140, 147});
    Image* gear = Icon(settings->transform(), "icon_settings", {92, 92});
    UiFactory::Rect(gear)->SetAnchoredPosition({0, 6});

    Image* ribbon = UiFactory::CreateImage(root, "Ribbon", "ribbon_banner", {820, 190});
    UiFactory::Rect(ribbon)->Place({0.5f, 1}, {0, -150}, {820, 190});
    Text* title = Title(ribbon->transform(), "Workshop <color=#ffe9a8>Gallery</color>", 64, {700, 110});
    // Lets the heading run past its 700-unit box on one line instead of wrapping.
    title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    UiFactory::Rect(title)->SetAnchoredPosition({0, 24});
}

void ButtonsRow(Transform* panel) {
    struct Spec {
        const char* sprite;
        const char* label;
    };
    const Spec specs[] = {{"button_green", "Play"}, {"button_orange", "Shop"}, {"button_blue", "Claim x3"}};
    // Centres fall at -300, 0 and 300, so the 270-wide buttons are 30 units apart and the row is
    // centred on the panel.
    float x = -300;
    for (const Spec& s : specs) {
        // The label serves as both the object's name and the caption.
        engine::Button* b = UiFactory::CreateButton(panel, s.label, s.sprite, s.label, {270, 142}, 50);
        AtTop(b, x, 50);
        x += 300;
    }
}

void RoundRow(Transform* panel) {
    // The two arrays are read with the same index, so they must keep the same order and length as
    // the loop's count of three.
    const char* faces[] = {"button_round_blue", "button_round_green", "button_round_grey"};
    const char* icons[] = {"icon_sound_on", "icon_music_on", "icon_lock"};
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = UiFactory::CreateButton(panel, icons[i], faces[i], "", {122, 128});
        // Centres fall at -370, -230 and -90. The fill samples continue to the right at 70, 210
        // and 350 with the same step of 140.
        AtTop(b, -370.0f + i * 140, 215);
        Image* ic = Icon(b->transform(), icons[i], {78, 78});
        UiFactory::Rect(ic)->SetAnchoredPosition({0, 5});
        // Index 2, the grey lock, is the sample of a disabled button.
        if (i == 2) b->SetInteractable(false);
    }
    // Fills: a countdown ring, a gift on a radial cooldown, a half star (horizontal fill over an empty star).
    Image* back = UiFactory::CreateImage(panel, "RingBack", "", {112, 112}, kInk.WithAlpha(0.22f), 56);
    back->SetType(engine::ImageType::Simple);
    AtTop(back, 70, 223);
    Image* ring = UiFactory::CreateImage(back->transform(), "Ring", "", {112, 112}, Color::Bytes(240, 140, 40), 56);
    ring->SetType(engine::ImageType::Filled);
    ring->SetFillMethod(engine::FillMethod::Radial360);
    ring->SetFillOrigin(engine::Origin360::Top);
    // 0.72 of a full turn is about 259 degrees, measured from the top.
    ring->SetFillAmount(0.72f);
    ring->SetRaycastTarget(false);
    // Covers the middle of the disc so that a ring remains, (112 - 74) / 2 = 19 units wide.
    Image* hole = UiFactory::CreateImage(back->transform(), "Hole", "", {74, 74}, kCream, 37);
    hole->SetType(engine::ImageType::Simple);
    hole->SetRaycastTarget(false);
    UiFactory::CreateText(back->transform(), "Secs", "7", 42, {74, 74}, kInk)->SetFontStyle(engine::FontStyle::Bold);

    Image* gift = Icon(panel, "icon_gift", {116, 116});
    AtTop(gift, 210, 221);
    Image* cool =
        UiFactory::CreateImage(gift->transform(), "Cooldown", "", {116, 116}, Color(0.1f, 0.05f, 0, 0.55f), 28);
    cool->SetType(engine::ImageType::Filled);
    cool->SetFillMethod(engine::FillMethod::Radial360);
    cool->SetFillOrigin(engine::Origin360::Top);
    // Going anticlockwise from the top, the 0.4 fill below shades 144 degrees on the left side of
    // the gift.
    cool->SetFillClockwise(false);
    cool->SetFillAmount(0.4f);
    cool->SetRaycastTarget(false);

    Image* starBack = Icon(panel, "icon_star_empty", {116, 116});
    AtTop(starBack, 350, 221);
    Image* star = Icon(starBack->transform(), "icon_star", {116, 116});
    star->SetType(engine::ImageType::Filled);
    star->SetFillMethod(engine::FillMethod::Horizontal);
    star->SetFillAmount(0.5f);
}

void ProgressRow(Transform* panel) {
    Image* frame = UiFactory::CreateImage(panel, "Progress", "progress_frame", {700, 72});
    AtTop(frame, 40, 385);
    Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill_orange", {0, 0});
    // Replaces the zero size given at creation: the fill follows the frame, inset by 13 to 15
    // units on each side to leave the border visible.
    UiFactory::Rect(fill)->Stretch(14, 15, 14, 13);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    // 17 of 25 pieces is 0.68. The fill, the percentage text and the caption are separate
    // literals, so change them together.
    fill->SetFillAmount(0.68f);
    Text* pct = Title(frame->transform(), "68%", 38, {200, 60});
    UiFactory::Rect(pct)->SetAnchoredPosition({0, 2});
    Image* medal = Icon(panel, "ui/medals/medal_03_master", {96, 118});
    // The frame is centred at 40 and 700 wide, so it starts at -310; the 96-wide medal ends at
    // -347, just left of it.
    AtTop(medal, -395, 360);
    Text* caption = UiFactory::CreateText(panel, "Caption",
                                          "Rank <b>Apprentice</b>  <color=#e8781e><b>17</b></color> of 25 pieces "
                                          "to <size=40><b>Master</b></size>",
                                          32, {820, 56}, kInk);
    AtTop(caption, 40, 463);
}

void SliderRow(Transform* panel) {
    Text* label = UiFactory::CreateText(panel, "SizeLabel", "Sponge", 38, {200, 80}, kInk, TextAnchor::MiddleLeft);
    label->SetFontStyle(engine::FontStyle::Bold);
    AtTop(label, -340, 548);
    engine::Slider* slider = UiFactory::CreateSlider(panel, "SizeSlider", {560, 84});
    AtTop(slider, 60, 546);
    // Set before the listener is added, so the label's starting "45%" is written by hand below and
    // must match this value.
    slider->SetValue(0.45f);
    Text* value = UiFactory::CreateText(panel, "SizeValue", "45%", 36, {120, 80}, kInk, TextAnchor::MiddleRight);
    AtTop(value, 410, 548);
    // The callback keeps a Ref instead of the raw pointer, so a change that arrives after the
    // label is gone is ignored.
    engine::Ref<Text> valueRef(value);
    slider->onValueChanged.Add([valueRef](float v) {
        // Rounds to the nearest whole percent: 0.456 gives "46%", where a plain cast would give
        // 45.
        if (Text* t = valueRef.Get()) t->SetText(std::to_string(std::lround(v * 100)) + "%");
    });
}

void InputRow(Transform* panel) {
    engine::InputField* field = UiFactory::CreateInputField(panel, "NameField", {820, 100}, "Your workshop name");
    AtTop(field, 0, 662);
    field->SetCharacterLimit(20);
    // The sample has 11 characters, within the limit of 20 set above.
    field->SetText("Maple & Oak");
    Image* pencil = Icon(field->transform(), "icon_chisel", {64, 64});
    UiFactory::Rect(pencil)->Place({1, 0.5f}, {-24, 0}, {64, 64});
}

void CardsRow(Transform* panel) {
    // Both arrays run in rank order and share an index. A new rank needs an entry in each, and the
    // literal 10 in the content width and in the loop raised to match.
    const char* medals[] = {"medal_00_newbies",     "medal_01_apprentice", "medal_02_intermediate", "medal_03_master",
                            "medal_04_grandmaster", "medal_05_handicraft", "medal_06_woodmagician", "medal_07_virtuoso",
                            "medal_08_goldenhand",  "medal_09_legendary"};
    const char* names[] = {"Newbie",  "Apprentice", "Skilled",  "Master", "Grand",
                           "Crafter", "Magician",   "Virtuoso", "Golden", "Legend"};
    const float card = 150, gap = 14;
    // The content is 10 * (150 + 14) + 14 = 1654 units wide, which leaves a gap at both ends. The
    // view shows 860 of that, so the row has to scroll.
    engine::ScrollRect* scroll =
        UiFactory::CreateScrollView(panel, "Ranks", {860, 200}, {10 * (card + gap) + gap, 200}, true);
    AtTop(scroll, 0, 785);
    Transform* content = scroll->Content();
    for (int i = 0; i < 10; ++i) {
        Image* c = UiFactory::CreateImage(content, names[i], "panel_card", {card, 188});
        // Cards start at 14, 178, 342 and so on; the last starts at 1490 and ends at 1640, one gap
        // short of the content's end.
        UiFactory::Rect(c)->Place({0, 0.5f}, {gap + i * (card + gap), 0}, {card, 188});
        Image* m = Icon(c->transform(), std::string("ui/medals/") + medals[i], {96, 118});
        UiFactory::Rect(m)->SetAnchoredPosition({0, 22});
        Text* n = UiFactory::CreateText(c->transform(), "Name", names[i], 26, {140, 40}, kInk);
        n->SetFontStyle(engine::FontStyle::Bold);
        // Lets a long name shrink from 26 down to 16 to fit the 140-unit box.
        n->SetBestFit(true, 16, 26);
        UiFactory::Rect(n)->Place({0.5f, 0}, {0, 18}, {140, 40});
        // Indices 4 to 9 get the dull tint and the padlock, so six of the ten cards look locked.
        if (i > 3) {
            c->SetColor(Color(0.82f, 0.8f, 0.78f, 1));
            Image* lock = Icon(c->transform(), "icon_lock", {56, 56});
            UiFactory::Rect(lock)->Place({1, 1}, {-6, -6}, {56, 56});
        }
        // Locked cards become buttons too; no click handler is attached here.
        c->gameObject()->AddComponent<engine::Button>();
    }
    scroll->SetHorizontalNormalizedPosition(0);
}
}  // namespace

UiGallery::Parts UiGallery::Build() {
    Parts parts;
    parts.canvas = UiFactory::CreateCanvas("GalleryCanvas");
    Transform* root = parts.canvas->transform();

    Image* bg = UiFactory::CreateImage(root, "Backdrop", "play/workshop_bg", {0, 0}, Color::White(), 0);
    bg->SetType(engine::ImageType::Simple);
    bg->SetEnvelope(true);
    UiFactory::Rect(bg)->Stretch();
    bg->SetRaycastTarget(false);
    // An alpha of 70 out of 255 is about 27 percent, enough to darken the backdrop behind the
    // widgets.
    Image* shade = UiFactory::CreateImage(root, "Shade", "", {0, 0}, Color::Bytes(40, 20, 8, 70), 0);
    UiFactory::Rect(shade)->Stretch();
    // Like the backdrop, the shade covers the whole canvas, so it must not catch pointer hits.
    shade->SetRaycastTarget(false);

    TopBar(root);
    Image* panel = UiFactory::CreateImage(root, "Panel", "panel_light", {980, 1010});
    // The lowest row, the cards, ends at 785 + 200 = 985 of the panel's 1010 units. Another row
    // needs a taller panel.
    UiFactory::Rect(panel)->Place({0.5f, 1}, {0, -300}, {980, 1010});
    parts.panel = UiFactory::Rect(panel);
    ButtonsRow(panel->transform());
    RoundRow(panel->transform());
    ProgressRow(panel->transform());
    SliderRow(panel->transform());
    InputRow(panel->transform());
    CardsRow(panel->transform());

    engine::GameObject* stage = UiFactory::CreateObject("Stage", root);
    // With both offsets at zero the stage matches its anchors exactly: full width and the lowest
    // 34 percent of the height, such as 340 units of a 1000-unit canvas.
    UiFactory::Rect(stage)->SetAnchors({0, 0}, {1, 0.34f});
    UiFactory::Rect(stage)->SetOffsetMin({0, 0});
    UiFactory::Rect(stage)->SetOffsetMax({0, 0});
    parts.stage = UiFactory::Rect(stage);

    // Runs last, when all three pointers in Parts are set. An extra must not call AddExtra itself,
    // because growing the vector would invalidate this loop.
    for (const auto& extra : Extras()) extra(parts);
    return parts;
}

// Appends, so extras run in the order they were added, and one added twice runs twice.
void UiGallery::AddExtra(std::function<void(const Parts&)> extra) { Extras().push_back(std::move(extra)); }

}  // namespace spindle
