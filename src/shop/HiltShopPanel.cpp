#include "shop/HiltShopPanel.h"

#include <string>

#include "data/HiltCatalog.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/HiltPurchase.h"
#include "shop/ItemHilt.h"
#include "shop/ShopAnalytics.h"
#include "ui/AudioManager.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::Transform;
using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr Vector2 CARD{220, 340};
constexpr float PITCH = 240, VIEW_W = 960, VIEW_H = 380;

engine::Text* Bold(Transform* parent, const std::string& name, int size, Vector2 box, engine::Color color,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    engine::Text* t = UiFactory::CreateText(parent, name, "", size, box, color, align);
    t->SetFontStyle(engine::FontStyle::Bold);
    return t;
}

void Preview(Transform* content, HiltShopPanel* panel) {
    engine::Image* box = UiFactory::CreateImage(content, "Preview", "panel_inset", {940, 600});
    UiFactory::Rect(box)->Place({0.5f, 1}, {0, -10}, {940, 600});
    Transform* b = box->transform();
    engine::Image* pic = UiFactory::CreateIcon(b, "play/hilts/hilt_0_beech", {170, 540});
    UiFactory::Rect(pic)->Place({0, 0.5f}, {70, 0}, {170, 540});
    panel->previewImg = pic;
    panel->chiselNameTxt = Bold(b, "Name", 64, {600, 90}, Palette::Ink());
    UiFactory::Rect(panel->chiselNameTxt.Get())->Place({1, 1}, {-30, -30}, {600, 90});
    // Empty stars behind the container's filled ones.
    for (int k = 0; k < HiltCatalog::MAX_STAR; ++k) {
        engine::Image* back = UiFactory::CreateIcon(b, "icon_star_empty", {76, 76});
        UiFactory::Rect(back)->Place({1, 1}, {-554 + k * 88.0f, -132}, {76, 76});
    }
    engine::GameObject* stars = UiFactory::CreateObject("Stars", b, {600, 80});
    UiFactory::Rect(stars)->Place({1, 1}, {-30, -130}, {600, 80});
    for (int k = 0; k < HiltCatalog::MAX_STAR; ++k) {
        engine::Image* s = UiFactory::CreateIcon(stars->transform(), "icon_star", {76, 76});
        UiFactory::Rect(s)->Place({0, 0.5f}, {k * 88.0f, 0}, {76, 76});
    }
    panel->starContainerObj = stars;
    engine::Image* speed = UiFactory::CreateIcon(b, "icon_speed", {70, 70});
    UiFactory::Rect(speed)->Place({1, 1}, {-560, -236}, {70, 70});
    engine::Text* caption = Bold(b, "SpeedCaption", 46, {200, 70}, Palette::Ink());
    caption->SetText("Speed");
    UiFactory::Rect(caption)->Place({1, 1}, {-340, -236}, {200, 70});
    panel->chiselSpeedTxt = Bold(b, "Speed", 56, {160, 70}, Palette::Accent());
    panel->chiselSpeedTxt->SetOutline(Palette::Outline(), 3);
    UiFactory::Rect(panel->chiselSpeedTxt.Get())->Place({1, 1}, {-170, -236}, {160, 70});
    panel->chiselDescriptionTxt =
        UiFactory::CreateText(b, "Description", "", 38, {600, 230}, Palette::Ink(), engine::TextAnchor::UpperLeft);
    UiFactory::Rect(panel->chiselDescriptionTxt.Get())->Place({1, 1}, {-30, -330}, {600, 230});
}

ItemHilt* Card(Transform* content, HiltShopPanel* panel, const HiltEntry& e, int slot) {
    engine::Image* bg = UiFactory::CreateImage(content, "Hilt_" + std::to_string(slot - 1), "panel_card", CARD);
    UiFactory::Rect(bg)->Place({0, 0.5f}, {10 + PITCH * slot, 0}, CARD);
    auto* select = bg->gameObject()->AddComponent<engine::Button>();
    Transform* c = bg->transform();
    engine::Image* pic = UiFactory::CreateIcon(c, e.image, {80, 250});
    UiFactory::Rect(pic)->Place({0.5f, 1}, {0, -20}, {80, 250});
    engine::Image* mask = UiFactory::CreateImage(c, "Mask", "", CARD, Palette::Dim().WithAlpha(0.35f), 24);
    mask->SetRaycastTarget(false);
    engine::Button* buy = UiFactory::CreateButton(c, "Buy", "button_green", std::to_string(e.coinPrice), {200, 86}, 40);
    UiFactory::Rect(buy)->Place({0.5f, 0}, {0, 10}, {200, 86});
    engine::Image* coin = UiFactory::CreateIcon(buy->transform(), "icon_coin", {50, 50});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {10, 2}, {50, 50});
    engine::Button* use = UiFactory::CreateButton(c, "Use", "button_blue", "Use", {200, 86}, 44);
    UiFactory::Rect(use)->Place({0.5f, 0}, {0, 10}, {200, 86});
    engine::Image* used = UiFactory::CreateImage(c, "InUse", "panel_inset", {200, 86});
    UiFactory::Rect(used)->Place({0.5f, 0}, {0, 10}, {200, 86});
    engine::Image* tick = UiFactory::CreateIcon(used->transform(), "icon_tick", {60, 60});
    UiFactory::Rect(tick)->Place({0, 0.5f}, {8, 0}, {60, 60});
    engine::Text* inUse =
        Bold(used->transform(), "Label", 34, {130, 70}, Palette::Ink(), engine::TextAnchor::MiddleCenter);
    inUse->SetText("In use");
    UiFactory::Rect(inUse)->Place({1, 0.5f}, {-6, 0}, {130, 70});

    bg->gameObject()->SetActive(false);
    auto* card = bg->gameObject()->AddComponent<ItemHilt>();
    card->type = e.type;
    card->coinPrice = e.coinPrice;
    card->chiselSprite = engine::LoadUiSprite(e.image);
    card->normalSprite = engine::LoadUiSprite("panel_card");
    card->selectedSprite = engine::LoadUiSprite("panel_light");
    card->starCount = e.starCount;
    card->chiselName = e.chiselName;
    card->chiselDescription = e.chiselDescription;
    card->chiselSpeed = e.chiselSpeed;
    card->background = bg;
    card->maskImg = mask;
    card->selectBtn = select;
    card->buyWithCoinBtn = buy;
    card->useBtn = use;
    card->usedImgObj = used->gameObject();
    card->panel = panel;
    // The hilt tutorial: tap the first paid skin, then its buy button.
    if (slot == 1) {
        engine::Image* tapCard = UiFactory::CreateIcon(c, "hand_pointer", {130, 130});
        UiFactory::Rect(tapCard)->Place({0.5f, 0.5f}, {40, -20}, {130, 130});
        tapCard->gameObject()->SetActive(false);
        engine::Image* tapBuy = UiFactory::CreateIcon(buy->transform(), "hand_pointer", {130, 130});
        UiFactory::Rect(tapBuy)->Place({0.5f, 0.5f}, {50, -50}, {130, 130});
        tapBuy->gameObject()->SetActive(false);
        card->tutorial1 = tapCard->gameObject();
        card->tutorial2 = tapBuy->gameObject();
    }
    bg->gameObject()->SetActive(true);
    return card;
}

}  // namespace

void HiltShopPanel::Awake() {
    engine::Ref<HiltShopPanel> self(this);
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            if (self) self->OnClickCloseBtn();
        });
}

void HiltShopPanel::OnEnable() {
    // Logs only: the panel base's enable step is not wanted here.
    ShopAnalytics::ScreenView("buy_hilt_skin");
    if (coinTxt) coinTxt->SetText(NumberText::FormatInt(PrefManager::Coin()));
}

void HiltShopPanel::Start() { StartRoutine(CentreInUse(), "CentreInUse"); }

float HiltShopPanel::GetSnapToPosition(engine::RectTransform* card) const {
    if (!card) return 0;
    const float centre = card->AnchoredPosition().x + card->SizeDelta().x * 0.5f;
    return scrollWidth * 0.5f - centre;
}

engine::Routine HiltShopPanel::CentreInUse() {
    co_await engine::NextFrame();
    if (scrollRect) scrollWidth = UiFactory::Rect(scrollRect.Get())->GetRect().width;
    co_await engine::NextFrame();
    const int child = HiltPurchase::CurrentHilt() + 1;
    if (!contentRectTransform || child < 0 ||
        child >= static_cast<int>(contentRectTransform->transform()->ChildCount()))
        co_return;
    auto* card = UiFactory::Rect(contentRectTransform->transform()->GetChild(static_cast<size_t>(child))->gameObject());
    engine::Vector2 p = contentRectTransform->AnchoredPosition();
    p.x = GetSnapToPosition(card);
    contentRectTransform->SetAnchoredPosition(p);
}

void HiltShopPanel::OnClickCloseBtn() {
    AudioManager::ButtonClick();
    engine::Ref<HiltShopPanel> self(this);
    Hide(true, [self] {
        if (self && self->showMissionTutorial) self->showMissionTutorial();
    });
}

HiltShopPanel* HiltShopPanel::Build(Transform* parent) {
    PanelParts parts;
    auto* panel = PanelKit::CreateDialog<HiltShopPanel>(parent, "HiltShopPanel", "Hilt shop", {1040, 1280}, &parts,
                                                        /*wireClose=*/false);
    panel->closeBtn = parts.closeButton;
    Preview(parts.content, panel);
    engine::ScrollRect* scroll =
        UiFactory::CreateScrollView(parts.content, "Cards", {VIEW_W, VIEW_H}, {PITCH * 7 + 20, VIEW_H}, true);
    UiFactory::Rect(scroll)->Place({0.5f, 0}, {0, 20}, {VIEW_W, VIEW_H});
    panel->scrollRect = scroll;
    panel->contentRectTransform = scroll->Content();
    Transform* content = scroll->Content()->transform();
    const auto& entries = HiltCatalog::Default().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        panel->cards.push_back(Card(content, panel, entries[i], static_cast<int>(i)));
    return panel;
}

}  // namespace spindle
