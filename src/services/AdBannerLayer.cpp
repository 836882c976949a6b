#include "services/AdBannerLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/ads/AdNetwork.h"
#include "platform/device/WebAddress.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;
using engine::Vector2;
using platform::AdPosition;

namespace {
constexpr float kExpandedHeight = 620;  // reference units of an open collapsible banner

Vector2 Anchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
        case AdPosition::Bottom: break;
    }
    return {0.5f, 0};
}
}  // namespace

AdBannerLayer* AdBannerLayer::EnsureCreated() {
    if (instance_) return instance_;
    engine::Canvas* canvas = UiFactory::CreateCanvas("AdBanners", CANVAS_ORDER);
    engine::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<AdBannerLayer>();
}

void AdBannerLayer::Awake() { instance_ = this; }

void AdBannerLayer::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

AdBannerLayer::Bar AdBannerLayer::BuildBar(const std::shared_ptr<platform::BannerView>& view) {
    Bar bar;
    bar.view = view;
    engine::GameObject* root = UiFactory::CreateObject("Banner", transform(), {1080, 168});
    engine::Image* card =
        UiFactory::CreateImage(root->transform(), "Card", "", {1080, 168}, Color::Bytes(250, 246, 238), 0);
    UiFactory::Rect(card)->Stretch();
    engine::Image* strip =
        UiFactory::CreateImage(card->transform(), "Strip", "", {1080, 6}, Color::Bytes(74, 163, 216), 0);
    UiFactory::Rect(strip)->SetAnchors({0, 1}, {1, 1});
    UiFactory::Rect(strip)->SetPivot({0.5f, 1});
    UiFactory::Rect(strip)->SetSizeDelta({0, 6});
    engine::Image* icon = UiFactory::CreateIcon(card->transform(), "ad_icon_tools", {120, 120});
    UiFactory::Rect(icon)->Place({0, 0.5f}, {24, 0}, {120, 120});
    engine::Text* headline = UiFactory::CreateText(card->transform(), "Headline", "", 40, {560, 60},
                                                   Color::Bytes(59, 36, 21), engine::TextAnchor::MiddleLeft);
    headline->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(headline)->Place({0, 0.5f}, {168, 24}, {560, 60});
    engine::Text* body = UiFactory::CreateText(card->transform(), "Body", "", 30, {560, 48}, Color::Bytes(110, 84, 60),
                                               engine::TextAnchor::MiddleLeft);
    UiFactory::Rect(body)->Place({0, 0.5f}, {168, -30}, {560, 48});
    engine::Button* open = UiFactory::CreateButton(card->transform(), "Open", "button_blue", "Open", {220, 110}, 36);
    UiFactory::Rect(open)->Place({1, 0.5f}, {-24, 0}, {220, 110});
    engine::Text* tag = UiFactory::CreateText(card->transform(), "AdTag", "Ad", 22, {56, 30}, Color::White());
    UiFactory::Rect(tag)->Place({0, 1}, {4, -10}, {56, 30});
    // The expanded part of a collapsible banner: a picture and a collapse button on top.
    engine::Image* image = UiFactory::CreateImage(root->transform(), "Expanded", "ad_image_tools",
                                                  {1080, kExpandedHeight - 168}, Color::White(), 0);
    image->SetType(engine::ImageType::Simple);
    engine::Button* collapse =
        UiFactory::CreateButton(image->transform(), "Collapse", "button_round_grey", "v", {96, 96}, 40);
    UiFactory::Rect(collapse)->Place({1, 1}, {-16, -16}, {96, 96});
    std::weak_ptr<platform::BannerView> weak = view;
    auto click = [weak] {
        auto v = weak.lock();
        if (!v) return;
        WebAddress::Open(v->Snapshot().creative.url);
        v->Click();
    };
    open->onClick.Add(click);
    if (auto* b = card->gameObject()->AddComponent<engine::Button>()) b->onClick.Add(click);
    collapse->onClick.Add([weak] {
        if (auto v = weak.lock()) v->CloseExpanded();
    });
    bar.root = root;
    bar.card = card->gameObject();
    bar.expanded = image->gameObject();
    bar.icon = icon;
    bar.image = image;
    bar.headline = headline;
    bar.body = body;
    bar.open = open;
    bar.collapse = collapse;
    return bar;
}

void AdBannerLayer::Layout(Bar& bar, const platform::BannerView::State& s) {
    engine::GameObject* root = bar.root.Get();
    if (!root) return;
    const std::string key = std::to_string(s.visible * 1 + s.loaded * 2 + s.expanded * 4 + s.destroyed * 8) + "/" +
                            std::to_string(static_cast<int>(s.position)) + "/" + std::to_string(s.size.width) + "/" +
                            s.creative.headline;
    if (key == bar.key) return;
    bar.key = key;
    const bool show = s.visible && s.loaded && !s.destroyed;
    if (root->ActiveSelf() != show) root->SetActive(show);
    if (!show) return;
    const float w = s.size.width > 0 ? s.size.width * UNITS_PER_DP : 1080.0f;
    const float barH = s.size.height * UNITS_PER_DP;
    const float h = s.expanded ? kExpandedHeight : barH;
    const Vector2 a = Anchor(s.position);
    UiFactory::Rect(root)->Place(a, {0, 0}, {w, h});
    if (auto* card = UiFactory::Rect(bar.card.Get())) {
        card->SetAnchors({0, 0}, {1, 0});
        card->SetPivot({0.5f, 0});
        card->SetAnchoredPosition({0, 0});
        card->SetSizeDelta({0, barH});
    }
    if (engine::GameObject* ex = bar.expanded.Get()) {
        ex->SetActive(s.expanded);
        if (auto* r = UiFactory::Rect(ex)) r->Place({0.5f, 1}, {0, 0}, {w, h - barH});
    }
    if (bar.headline) bar.headline->SetText(s.creative.headline);
    if (bar.body) bar.body->SetText(s.creative.body);
    if (bar.icon && !s.creative.iconSprite.empty()) bar.icon->SetSprite(s.creative.iconSprite);
    if (bar.image && !s.creative.imageSprites.empty()) bar.image->SetSprite(s.creative.imageSprites.front());
}

float AdBannerLayer::BottomInsetPixels() {
    if (!instance_ || !instance_->gameObject()->ActiveInHierarchy()) return 0;
    auto* canvas = instance_->GetComponent<engine::Canvas>();
    float units = 0;
    for (const auto& v : platform::AdNetwork::Get().LiveBannerViews()) {
        const auto s = v->Snapshot();
        if (!s.visible || !s.loaded || s.destroyed) continue;
        if (s.position != AdPosition::Bottom && s.position != AdPosition::BottomLeft &&
            s.position != AdPosition::BottomRight)
            continue;
        units = std::max(units, s.size.height * UNITS_PER_DP);
    }
    return units * (canvas ? canvas->ScaleFactor() : 1.0f);
}

void AdBannerLayer::LateUpdate() {
    const auto views = platform::AdNetwork::Get().LiveBannerViews();
    // Bars of views that are gone go with them.
    std::erase_if(bars_, [](Bar& b) {
        auto v = b.view.lock();
        if (v && !v->Snapshot().destroyed) return false;
        if (engine::GameObject* r = b.root.Get()) engine::Destroy(r);
        return true;
    });
    for (const auto& v : views) {
        auto it = std::find_if(bars_.begin(), bars_.end(), [&](const Bar& b) { return b.view.lock() == v; });
        const auto state = v->Snapshot();
        if (state.destroyed) continue;
        if (it == bars_.end()) {
            bars_.push_back(BuildBar(v));
            it = std::prev(bars_.end());
        }
        Layout(*it, state);
    }
}

void KeepAboveBottomBanners::Apply() {
    engine::RectTransform* rect = UiFactory::Rect(gameObject());
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    const float scale = canvas->ScaleFactor();
    const float inset = scale > 0 ? AdBannerLayer::BottomInsetPixels() / scale : 0;
    const Vector2 offset = rect->OffsetMin();
    if (offset.y != inset) rect->SetOffsetMin({offset.x, inset});
}

}  // namespace spindle
