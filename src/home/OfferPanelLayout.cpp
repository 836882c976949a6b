// The order panel's widgets: the outline bubble over the customer and the
// normal and best order cards.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeSceneUi.h"
#include "home/HomeUiController.h"
#include "home/OfferPanel.h"
#include "services/AdBannerLayer.h"

namespace spindle {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::UiFactory;
using engine::Vector2;

namespace {

const Color kOutline = Color::Bytes(59, 36, 21);

Text* Label(Transform* parent, const std::string& s, int size, Vector2 box, Color c = Color::White()) {
    Text* t = UiFactory::CreateText(parent, "Label", s, size, box, c);
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(kOutline, 4);
    return t;
}

struct Card {
    GameObject* root;
    Text* reward;
    Button* next;
    Button* accept;
    Button* close;
};

Card BuildCard(Transform* parent, const std::string& name, bool best) {
    Card c{};
    Image* card = UiFactory::CreateImage(parent, name, "panel_card", {960, 520});
    UiFactory::Rect(card)->Place({0.5f, 0}, {0, 70}, {960, 520});
    c.root = card->gameObject();
    Transform* t = card->transform();
    Image* ribbon = UiFactory::CreateImage(t, "Ribbon", best ? "ribbon_banner_blue" : "ribbon_banner", {620, 130});
    UiFactory::Rect(ribbon)->Place({0.5f, 1}, {0, 60}, {620, 130});
    Text* title = Label(ribbon->transform(), best ? "BEST ORDER" : "NEW ORDER", 50, {560, 90});
    UiFactory::Rect(title)->SetAnchoredPosition({0, 8});
    if (best) {
        Image* vip = UiFactory::CreateIcon(t, "badge_vip", {150, 150});
        UiFactory::Rect(vip)->Place({0, 1}, {30, -30}, {150, 150});
    }
    Text* pays = Label(t, "Pays", 40, {400, 60}, Color::Bytes(120, 80, 50));
    pays->SetOutline(Color(0, 0, 0, 0), 0);
    UiFactory::Rect(pays)->Place({0.5f, 1}, {0, -96}, {400, 60});
    Image* coin = UiFactory::CreateIcon(t, "icon_coin", {120, 120});
    UiFactory::Rect(coin)->Place({0.5f, 1}, {-150, -160}, {120, 120});
    c.reward = Label(t, "+100", 84, {360, 120}, Color::Bytes(255, 214, 90));
    UiFactory::Rect(c.reward)->Place({0.5f, 1}, {70, -160}, {360, 120});
    c.next = UiFactory::CreateButton(t, "NextBtn", "button_blue", "NEXT", {360, 140}, 52);
    UiFactory::Rect(c.next)->Place({0, 0}, {60, 50}, {360, 140});
    c.accept =
        UiFactory::CreateButton(t, "AcceptBtn", best ? "button_orange" : "button_green", "ACCEPT", {400, 140}, 52);
    UiFactory::Rect(c.accept)->Place({1, 0}, {-60, 50}, {400, 140});
    if (best) {
        Image* ad = UiFactory::CreateIcon(c.accept->transform(), "icon_ad", {76, 76});
        UiFactory::Rect(ad)->Place({1, 1}, {20, 24}, {76, 76});
    }
    c.close = UiFactory::CreateButton(t, "CloseBtn", "button_close", "", {110, 110});
    UiFactory::Rect(c.close)->Place({1, 1}, {24, 24}, {110, 110});
    c.root->SetActive(false);
    return c;
}

}  // namespace

void HomeSceneUi::BuildOfferPanel(Transform* canvas, HomeUiController& home) {
    // Covers the workshop so taps stay on the order.
    Image* root = UiFactory::CreateImage(canvas, "OfferPanel", "", {10, 10}, Color(0, 0, 0, 0));
    UiFactory::Rect(root)->Stretch();
    GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* panel = go->AddComponent<OfferPanel>();

    Image* bubble = UiFactory::CreateImage(root->transform(), "PatternBubble", "panel_light", {820, 380});
    UiFactory::Rect(bubble)->Place({0.5f, 1}, {0, -130}, {820, 380});
    Text* wants = Label(bubble->transform(), "I would like this one:", 38, {760, 60}, Color::Bytes(120, 80, 50));
    wants->SetOutline(Color(0, 0, 0, 0), 0);
    UiFactory::Rect(wants)->Place({0.5f, 1}, {0, -16}, {760, 60});
    Image* outline = UiFactory::CreateImage(bubble->transform(), "PatternOutline", "", {640, 300});
    outline->SetType(engine::ImageType::Simple);
    outline->SetPreserveAspect(true);
    outline->SetRaycastTarget(false);
    UiFactory::Rect(outline)->Place({0.5f, 0}, {0, 10}, {640, 290});
    panel->patternImg = outline;
    panel->patternConatainerObj = bubble->gameObject();

    // The order cards stay above a banner advert at the bottom of the screen.
    GameObject* cards = UiFactory::CreateObject("Cards", root->transform(), {10, 10});
    UiFactory::Rect(cards)->Stretch();
    cards->AddComponent<KeepAboveBottomBanners>();
    const Card normal = BuildCard(cards->transform(), "NormalOffer", false);
    const Card best = BuildCard(cards->transform(), "BestOffer", true);
    panel->normalOfferContainerObj = normal.root;
    panel->rewardCoinNormalOfferTxt = normal.reward;
    panel->nextOfferNormalBtn = normal.next;
    panel->acceptNormalOfferBtn = normal.accept;
    panel->closeNormalOfferBtn = normal.close;
    panel->bestOfferContainerObj = best.root;
    panel->rewardCoinBestOfferTxt = best.reward;
    panel->nextOfferBestBtn = best.next;
    panel->acceptBestOfferBtn = best.accept;
    panel->closeBestOfferBtn = best.close;
    panel->bottomNavObj = home.bottomNavObj;
    home.offerPanel = panel;
}

}  // namespace spindle
