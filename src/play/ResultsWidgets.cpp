/*
 * Wraps the engine's UI factory in styled pieces and returns the part a caller is likely to
 * adjust. The pieces build on each other: Modal uses Ribbon, while Ribbon and IconButton write
 * their words with Title, so a change to Title's look reaches dialogs and buttons too. Ribbon and
 * IconButton take their inner sizes mostly as fractions of the requested size. No state is kept
 * between calls.
 */
#include "play/ResultsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace spindle::ResultsWidgets {

using engine::UiFactory;
using engine::Vector2;

void AtBottom(engine::RectTransform* rt, float x, float y, Vector2 size) { rt->Place({0.5f, 0}, {x, y}, size); }

engine::GameObject* Layer(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = UiFactory::CreateObject(name, parent);
    UiFactory::Rect(go)->Stretch();
    return go;
}

engine::Image* Icon(engine::Transform* parent, const std::string& sprite, Vector2 size) {
    return UiFactory::CreateIcon(parent, sprite, size);
}

engine::Text* Title(engine::Transform* parent, const std::string& text, int fontSize, Vector2 box) {
    engine::Text* t = UiFactory::CreateText(parent, "Title", text, fontSize, box, engine::Color::White());
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->SetOutline(OUTLINE, 5);
    t->SetShadow(OUTLINE.WithAlpha(0.5f), {0, -6});
    return t;
}

engine::Text* Body(engine::Transform* parent, const std::string& text, int fontSize, Vector2 box) {
    engine::Text* t = UiFactory::CreateText(parent, "Body", text, fontSize, box, INK);
    t->SetLineSpacing(1.1f);
    return t;
}

engine::Text* Ribbon(engine::Transform* parent, const std::string& sprite, const std::string& title, Vector2 centre,
                     Vector2 size) {
    engine::Image* ribbon = UiFactory::CreateImage(parent, "Ribbon", sprite, size);
    ribbon->SetRaycastTarget(false);
    // Place works from the bottom edge here, so half the height comes off the wanted centre. With
    // a height of 205 and a centre at 750, the bottom edge lies at 647.5.
    UiFactory::Rect(ribbon)->Place({0.5f, 0}, {centre.x, centre.y - size.y * 0.5f}, size);
    // The band sits a little above the middle of the picture (the tails hang below).
    engine::Text* t =
        Title(ribbon->transform(), title, static_cast<int>(size.y * 0.3f), {size.x * 0.62f, size.y * 0.5f});
    // Font limits are cut to whole numbers: a 205 high ribbon allows sizes 36 to 61.
    t->SetBestFit(true, static_cast<int>(size.y * 0.18f), static_cast<int>(size.y * 0.3f));
    // Undoes the Overflow set by Title, so that long words are held to the box width while best
    // fit picks a size.
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    UiFactory::Rect(t)->SetAnchoredPosition({0, size.y * 0.09f});
    return t;
}

engine::Button* IconButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, const std::string& label, Vector2 size, int fontSize) {
    // With an icon the factory gets no label, because the label is added below as a separate text;
    // passing it here too would show it twice.
    engine::Button* b = UiFactory::CreateButton(parent, name, sprite, icon.empty() ? label : "", size, fontSize);
    if (icon.empty()) return b;
    // Face content sits above the lip at the bottom of the art.
    const float lift = size.y * 0.07f;
    const float iconSize = size.y * 0.52f;
    engine::Image* i = Icon(b->transform(), icon, {iconSize, iconSize});
    if (label.empty()) {
        UiFactory::Rect(i)->SetAnchoredPosition({0, lift});
        return b;
    }
    // What is left for words after the icon and 60 units of spare room. A 340 x 160 button has an
    // 83.2 icon and 196.8 for text; the button must be wider than the icon plus 60, or no width
    // remains.
    const float textWidth = size.x - iconSize - 60;
    engine::Text* t = Title(b->transform(), label, fontSize, {textWidth, size.y * 0.6f});
    t->SetOutline(OUTLINE, 4);
    t->SetBestFit(true, fontSize / 2, fontSize);
    // Each part moves aside by about half the other's width, so the pair sits centred as one. In
    // the 340 x 160 case the icon goes to x = -90.4 and the label to 45.6.
    UiFactory::Rect(i)->SetAnchoredPosition({-(textWidth * 0.5f) + 8, lift});
    UiFactory::Rect(t)->SetAnchoredPosition({iconSize * 0.5f + 4, lift});
    // Title names its object "Title"; on a button it goes by "Label" instead.
    t->gameObject()->SetName("Label");
    return b;
}

engine::RectTransform* Modal(engine::Transform* root, const std::string& title, Vector2 cardSize) {
    // The zero size is a placeholder, since Stretch makes the layer fill the root. It is created
    // before the card so that the card comes after it among the root's children.
    engine::Image* dim = UiFactory::CreateImage(root, "Dim", "", {0, 0}, engine::Color(0.1f, 0.06f, 0.03f, 0.6f), 0);
    UiFactory::Rect(dim)->Stretch();
    dim->SetType(engine::ImageType::Simple);
    engine::Image* card = UiFactory::CreateImage(root, "Card", "panel_light", cardSize);
    UiFactory::Rect(card)->SetAnchoredPosition({0, -40});
    // Centred 10 units below the card's top edge, so the 205 high ribbon straddles that edge.
    Ribbon(card->transform(), "ribbon_banner", title, {0, cardSize.y - 10}, {820, 205});
    return UiFactory::Rect(card);
}

}  // namespace spindle::ResultsWidgets
