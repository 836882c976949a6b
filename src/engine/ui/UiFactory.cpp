/*
 * Builds ready-made interface objects in code. Apart from the canvas, the creators go through
 * CreateObject, which gives the object a RectTransform and a size, and then add components;
 * compound controls such as the slider nest further objects and hand them to the controlling
 * component. The size passed in is often provisional, since anchors or Stretch set afterwards
 * decide the final rectangle. The child name "Label" matters, because ButtonLabel looks the child
 * up by it.
 */
#include "engine/ui/UiFactory.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// Where text sits on a piece of art: left, bottom, right, top insets from slices.json ("content").
Vector4 ContentInsets(const std::string& sprite) {
    if (sprite.empty()) return Vector4(0);
    // "panel", "ui/panel.png" and "art/ui/panel" differ here: the first and last become
    // "art/ui/panel.png", and so does the second once "art/" is put in front. That full path is
    // the key in the slices file.
    std::string rel = sprite.find('/') == std::string::npos ? "art/ui/" + sprite : sprite;
    if (!rel.starts_with("art/")) rel = "art/" + rel;
    if (!rel.ends_with(".png")) rel += ".png";
    auto slices = AssetDatabase::LoadJson("art/ui/slices.json");
    // A sprite with no usable entry gets zero insets, so its text fills the whole rectangle.
    if (!slices || !slices->contains(rel) || !(*slices)[rel].contains("content")) return Vector4(0);
    const auto& c = (*slices)[rel]["content"];
    if (!c.is_array() || c.size() != 4) return Vector4(0);
    // The file's order differs: [10, 20, 30, 40] comes back as left 10, bottom 40, right 30, top
    // 20.
    return {c[0].get<float>(), c[3].get<float>(), c[2].get<float>(), c[1].get<float>()};
}

void Fill(RectTransform* rt, Vector4 insets) { rt->Stretch(insets.x, insets.y, insets.z, insets.w); }
}  // namespace

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

GameObject* UiFactory::CreateObject(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(go)->SetSizeDelta(size);
    return go;
}

// Null in gives null out. The creators use the result unchecked, which holds because their objects
// are made with a RectTransform.
RectTransform* UiFactory::Rect(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }
RectTransform* UiFactory::Rect(Component* c) { return c ? Rect(c->gameObject()) : nullptr; }

Image* UiFactory::CreateImage(Transform* parent, const std::string& name, const std::string& sprite, Vector2 size,
                              Color color, int cornerRadius) {
    GameObject* go = CreateObject(name, parent, size);
    auto* img = go->AddComponent<Image>();
    img->SetColor(color);
    // An empty name or a failed SetSprite falls back to a generated rounded rectangle, or to no
    // sprite at radius 0.
    if (sprite.empty() || !img->SetSprite(sprite)) {
        if (cornerRadius > 0) img->SetSprite(UiAtlas::Get().RoundedRect(cornerRadius));
    }
    if (img->HasSprite() && img->GetSprite().border != Vector4(0)) {
        img->SetType(ImageType::Sliced);
        // Smaller than the art: shrink the borders with it, so the picture scales evenly
        // instead of squeezing only its middle (which also blurs it unevenly).
        const Vector2 art = img->GetSprite().size;
        // Art of 200 by 100 shown at 100 by 80 gives min(1, 0.5, 0.8) = 0.5. The scale never
        // exceeds 1, and a size of 0, as passed for stretched axes, leaves it untouched.
        if (size.x > 0 && size.y > 0 && art.x > 0 && art.y > 0)
            img->SetBorderScale(std::min({1.0f, size.x / art.x, size.y / art.y}));
    }
    return img;
}

Image* UiFactory::CreateIcon(Transform* parent, const std::string& sprite, Vector2 size) {
    Image* i = CreateImage(parent, sprite, sprite, size);
    // Overrides the sliced type that CreateImage may have chosen, because an icon scales as a
    // whole.
    i->SetType(ImageType::Simple);
    i->SetPreserveAspect(true);
    i->SetRaycastTarget(false);
    return i;
}

Text* UiFactory::CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                            Vector2 size, Color color, TextAnchor align) {
    GameObject* go = CreateObject(name, parent, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    // Keeps text from catching pointer hits meant for the control behind it.
    t->SetRaycastTarget(false);
    return t;
}

Button* UiFactory::CreateButton(Transform* parent, const std::string& name, const std::string& sprite,
                                const std::string& label, Vector2 size, int fontSize) {
    Image* bg = CreateImage(parent, name, sprite, size, Color::White(), 36);
    auto* b = bg->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        Text* t = CreateText(bg->transform(), "Label", label, fontSize, size);
        // Replaces the size given above with insets from the art, keeping the label on the
        // button's face.
        Fill(Rect(t), ContentInsets(sprite));
        t->SetFontStyle(FontStyle::Bold);
        t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        // Wrapping is off, so long labels shrink instead: font size 40 may go down to 20.
        t->SetBestFit(true, fontSize / 2, fontSize);
        // Readable on any face colour: dark outline and a soft drop.
        t->SetOutline(Color::Bytes(59, 36, 21), 4);
        t->SetShadow(Color::Bytes(59, 36, 21, 120), {0, -5});
    }
    return b;
}

Text* UiFactory::ButtonLabel(Button* b) {
    if (!b) return nullptr;
    // Finds nothing for a button created with an empty label, which has no such child.
    Transform* l = b->transform()->Find("Label");
    return l ? l->gameObject()->GetComponent<Text>() : nullptr;
}

Slider* UiFactory::CreateSlider(Transform* parent, const std::string& name, Vector2 size, const std::string& track,
                                const std::string& fill, const std::string& knob) {
    GameObject* root = CreateObject(name, parent, size);
    // An invisible face over the whole height, so the finger need not hit the thin track.
    auto* hit = root->AddComponent<Image>();
    hit->SetColor(Color::Clear());
    auto* slider = root->AddComponent<Slider>();
    const float knobSize = size.y;
    // A height of 60 gives a track of 33; from about 87 upwards it stays at 48.
    const float trackH = std::min(48.0f, size.y * 0.55f);

    Image* bg = CreateImage(root->transform(), "Background", track, {0, trackH}, Color::Bytes(120, 80, 50), 16);
    Rect(bg)->SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(bg)->SetSizeDelta({0, trackH});
    bg->SetRaycastTarget(false);

    GameObject* fillArea = CreateObject("Fill Area", root->transform());
    Rect(fillArea)->SetAnchors({0, 0.5f}, {1, 0.5f});
    // One knob narrower than the slider, matching the handle area below: 300 by 60 gives a width
    // of 240 for both.
    Rect(fillArea)->SetSizeDelta({-knobSize, trackH});
    Image* f = CreateImage(fillArea->transform(), "Fill", fill, {knobSize, 0}, Color::Bytes(255, 170, 40), 16);
    Rect(f)->SetAnchors({0, 0}, {0, 1});
    Rect(f)->SetSizeDelta({knobSize, 0});  // reaches from the track's start to under the knob
    f->SetRaycastTarget(false);

    GameObject* handleArea = CreateObject("Handle Slide Area", root->transform());
    // With half a knob of inset, a handle centred on either end of this area still lies within the
    // slider.
    Rect(handleArea)->Stretch(knobSize * 0.5f, 0, knobSize * 0.5f, 0);
    Image* k = CreateImage(handleArea->transform(), "Handle", knob, {knobSize, knobSize}, Color::White(),
                           static_cast<int>(knobSize * 0.5f));
    Rect(k)->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The generated fallback has borders and would be drawn sliced; simple drawing with its aspect
    // kept leaves it round.
    k->SetType(ImageType::Simple);
    k->SetPreserveAspect(true);

    slider->SetFillRect(Rect(f));
    slider->SetHandleRect(Rect(k));
    slider->SetTargetGraphic(k);
    return slider;
}

InputField* UiFactory::CreateInputField(Transform* parent, const std::string& name, Vector2 size,
                                        const std::string& placeholder, const std::string& background, int fontSize) {
    Image* bg = CreateImage(parent, name, background, size, Color::White(), 20);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    GameObject* area = CreateObject("Text Area", bg->transform());
    Rect(area)->Stretch(28, 8, 28, 8);
    // Clips the texts below, which overflow instead of wrapping.
    area->AddComponent<RectMask2D>();
    const Color ink = Color::Bytes(74, 46, 26);
    Text* hint = CreateText(area->transform(), "Placeholder", placeholder, fontSize, size, ink.WithAlpha(0.45f),
                            TextAnchor::MiddleLeft);
    Rect(hint)->Stretch();
    hint->SetFontStyle(FontStyle::Italic);
    hint->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Text* t = CreateText(area->transform(), "Text", "", fontSize, size, ink, TextAnchor::MiddleLeft);
    Rect(t)->Stretch();
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    field->SetTextComponent(t);
    field->SetPlaceholder(hint);
    field->SetCaretColor(ink);
    return field;
}

ScrollRect* UiFactory::CreateScrollView(Transform* parent, const std::string& name, Vector2 size, Vector2 contentSize,
                                        bool horizontal) {
    GameObject* root = CreateObject(name, parent, size);
    auto* face = root->AddComponent<Image>();  // catches drags between the items
    face->SetColor(Color::Clear());
    auto* scroll = root->AddComponent<ScrollRect>();
    GameObject* viewport = CreateObject("Viewport", root->transform());
    Rect(viewport)->Stretch();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateObject("Content", viewport->transform());
    RectTransform* c = Rect(content);
    if (horizontal) {
        // Fixed to the left edge and as tall as the viewport; contentSize.y is not used.
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({contentSize.x, 0});
    } else {
        // Fixed to the top edge and as wide as the viewport; contentSize.x is not used.
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, contentSize.y});
    }
    // Set after the anchors and pivot because it is measured from them: zero puts the start of the
    // content at the viewport's edge.
    c->SetAnchoredPosition({0, 0});
    scroll->SetViewport(Rect(viewport));
    scroll->SetContent(c);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return scroll;
}

}  // namespace engine
