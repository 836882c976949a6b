// The native advert view's layout: a white card with the real advert's
// elements and, over the same area, the placeholder with its clip.
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/video/VideoPlayer.h"
#include "services/NativeAdUi.h"
#include "services/NativeAdVideoPlayer.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;
using engine::Vector2;

namespace {
const Color kInk = Color::Bytes(40, 36, 32);

engine::GameObject* Layer(engine::Transform* parent, const char* name) {
    engine::GameObject* go = UiFactory::CreateObject(name, parent);
    UiFactory::Rect(go)->Stretch();
    return go;
}

engine::Text* Label(engine::Transform* parent, const char* name, int size, Vector2 box, Color c,
                    engine::TextAnchor a = engine::TextAnchor::MiddleLeft) {
    engine::Text* t = UiFactory::CreateText(parent, name, "", size, box, c, a);
    t->SetRaycastTarget(false);
    return t;
}

// A button with no face of its own (the touch area of a label or picture).
engine::Button* Area(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    engine::Image* img = UiFactory::CreateImage(parent, name, "", size, Color(1, 1, 1, 0.01f), 0);
    UiFactory::Rect(img)->Place(anchor, pos, size);
    return img->gameObject()->AddComponent<engine::Button>();
}

void BuildReal(NativeAdUi* v, engine::Transform* container, Vector2 size) {
    engine::GameObject* real = Layer(container, "Real");
    engine::Transform* t = real->transform();
    engine::Image* bg = UiFactory::CreateImage(t, "Touch", "", size, Color(1, 1, 1, 0.01f), 0);
    UiFactory::Rect(bg)->Stretch();
    v->realAdBtn = bg->gameObject()->AddComponent<engine::Button>();
    engine::Image* icon = UiFactory::CreateIcon(t, "ad_icon_tools", {200, 200});
    UiFactory::Rect(icon)->Place({0, 0.5f}, {40, 0}, {200, 200});
    engine::Image* choices = UiFactory::CreateIcon(t, "ad_choices", {48, 48});
    UiFactory::Rect(choices)->Place({1, 1}, {-14, -14}, {48, 48});
    engine::Text* headline = Label(t, "Headline", 48, {size.x - 320, 90}, kInk);
    headline->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(headline)->Place({0, 1}, {270, -50}, {size.x - 320, 90});
    engine::Image* cta = UiFactory::CreateImage(t, "CallToAction", "button_blue", {320, 120});
    cta->SetRaycastTarget(false);
    UiFactory::Rect(cta)->Place({1, 0}, {-30, 30}, {320, 120});
    engine::Text* ctaText =
        Label(cta->transform(), "Text", 42, {300, 100}, Color::White(), engine::TextAnchor::MiddleCenter);
    ctaText->SetFontStyle(engine::FontStyle::Bold);
    v->realComponentsContainerObj = real;
    v->iconAdImg = icon;
    v->choiceAdImg = choices;
    v->headlineTxt = headline;
    v->callToActionTxt = ctaText;
    real->SetActive(false);
}

void BuildPlaceholder(NativeAdUi* v, engine::Transform* container, Vector2 size) {
    engine::GameObject* ph = Layer(container, "Placeholder");
    engine::Transform* t = ph->transform();
    v->placeholderAdBtn = Area(t, "Background", {0.5f, 0.5f}, {0, 0}, size);
    UiFactory::Rect(v->placeholderAdBtn.Get())->Stretch();
    // The clip: 16:9 at the card's left.
    const float h = size.y - 40, w = h * 16.0f / 9.0f;
    engine::Image* video = UiFactory::CreateImage(t, "Video", "", {w, h}, Color::White(), 0);
    video->SetType(engine::ImageType::Simple);
    UiFactory::Rect(video)->Place({0, 0.5f}, {20, 0}, {w, h});
    auto* player = video->gameObject()->AddComponent<engine::VideoPlayer>();
    v->placeholderVideoAdBtn = video->gameObject()->AddComponent<engine::Button>();
    const float textX = w + 50, textW = size.x - textX - 30;
    v->placeholderHeadlineBtn = Area(t, "HeadlineArea", {0, 1}, {textX, -40}, {textW, 100});
    engine::Text* headline = Label(v->placeholderHeadlineBtn->transform(), "Headline", 44, {textW, 100}, kInk);
    headline->SetFontStyle(engine::FontStyle::Bold);
    engine::Button* cta = UiFactory::CreateButton(t, "CallToAction", "button_green", "", {300, 120}, 40);
    UiFactory::Rect(cta)->Place({1, 0}, {-30, 30}, {300, 120});
    engine::Text* ctaText =
        Label(cta->transform(), "Text", 40, {280, 100}, Color::White(), engine::TextAnchor::MiddleCenter);
    ctaText->SetFontStyle(engine::FontStyle::Bold);
    engine::Image* choices = UiFactory::CreateIcon(t, "ad_choices", {48, 48});
    UiFactory::Rect(choices)->Place({1, 1}, {-14, -14}, {48, 48});
    choices->SetRaycastTarget(true);
    v->placeholderChoiceAdBtn = choices->gameObject()->AddComponent<engine::Button>();
    v->placeholderCallToActionBtn = cta;
    v->placeholderHeadlineTxt = headline;
    v->placeholderCallToActionTxt = ctaText;
    v->placeholderComponentsContainerObj = ph;
    auto* clips = ph->AddComponent<NativeAdVideoPlayer>();
    clips->videoPlayer = player;
    clips->marketingVideoDataList = {
        {"Spindle Pro Tools", "Learn more", "https://example.com/spindle/pro-tools", "video/promo_bowl.mp4"},
        {"Paint it your way", "See colours", "https://example.com/spindle/colours", "video/promo_paint.mp4"},
    };
    v->nativeAdVideoPlayer = clips;
    ph->SetActive(false);
}
}  // namespace

NativeAdUi* NativeAdUi::Build(engine::Transform* parent, Vector2 fit) {
    // Laid out at its design size, then scaled to fit the place it is given.
    const Vector2 size(1000, 330);
    const float scale = std::min(fit.x / size.x, fit.y / size.y);
    engine::GameObject* root = UiFactory::CreateObject("NativeAdView", parent, size);
    root->transform()->SetLocalScale(engine::Vector3(scale));
    root->SetActive(false);  // fields first, then the view wakes
    engine::Image* card = UiFactory::CreateImage(root->transform(), "Container", "", size, Color::White(), 28);
    UiFactory::Rect(card)->Stretch();
    auto* view = root->AddComponent<NativeAdUi>();
    view->containerObj = card->gameObject();
    BuildReal(view, card->transform(), size);
    BuildPlaceholder(view, card->transform(), size);
    engine::Image* badge =
        UiFactory::CreateImage(card->transform(), "AdBadge", "", {64, 36}, Color::Bytes(242, 176, 46), 8);
    badge->SetRaycastTarget(false);
    UiFactory::Rect(badge)->Place({0, 1}, {10, -10}, {64, 36});
    engine::Text* ad =
        Label(badge->transform(), "Text", 24, {64, 36}, Color::White(), engine::TextAnchor::MiddleCenter);
    ad->SetText("Ad");
    root->SetActive(true);
    return view;
}

}  // namespace spindle
