// The look of the results screen: a wooden card over the shop counter with
// the verdict ribbon on its top edge, the coin balance in the top corner.
// The upper part of the screen stays clear for the customer and the piece.
#include "data/CoinManger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/EvaluatingPanel.h"
#include "play/FullCollectionPanel.h"
#include "play/ResultsWidgets.h"
#include "ui/EffectRotation.h"

namespace spindle {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiFactory;
using engine::Vector2;
namespace W = ResultsWidgets;

namespace {

// The card: its bottom edge, size, and the height of its top edge (where the ribbon sits).
constexpr float CARD_Y = 12;
constexpr Vector2 CARD_SIZE = {1000, 630};
// The height is written out again here, so it has to change together with CARD_SIZE. The top edge
// lands at 12 + 630 = 642, and the ribbons and the glow are placed from it.
constexpr float CARD_TOP = CARD_Y + 630;
// Rows inside the card, as heights of their centres above the screen's bottom.
constexpr float ROW_STARS = 546;
constexpr float ROW_BAR = 464;
constexpr float ROW_COINS = 370;
constexpr float ROW_ACTIONS = 240;
constexpr float ROW_FOOTER = 98;

// Takes the height of the centre and turns it into the bottom edge that Place gets, measured from
// the parent's bottom middle. A button 168 high on ROW_ACTIONS (240) gets 240 - 84 = 156 and so
// spans 156 to 324.
RectTransform* Centre(RectTransform* rt, float x, float y, Vector2 size) {
    rt->Place({0.5f, 0}, {x, y - size.y * 0.5f}, size);
    return rt;
}
// Lets a freshly created widget be placed and stored in one expression, since it hands back the
// same pointer. The call inside passes a RectTransform, for which the plain overload wins over
// this template, so it does not call itself.
template <typename T>
T* Centre(T* c, float x, float y, Vector2 size) {
    Centre(UiFactory::Rect(c), x, y, size);
    return c;
}

void Card(Transform* page) {
    Image* card = UiFactory::CreateImage(page, "Card", "panel_wood", CARD_SIZE);
    UiFactory::Rect(card)->Place({0.5f, 0}, {0, CARD_Y}, CARD_SIZE);
}

// A soft, slowly turning glow behind the win ribbon.
void Glow(Transform* page) {
    Image* glow = W::Icon(page, "sunburst", {760, 760});
    glow->SetColor(W::GOLD.WithAlpha(0.55f));
    // The centre is 40 above the card's top edge, at 682. The glow reaches from 302 to 1062, and
    // since the card is created after it, the rays show only above 642.
    Centre(glow, 0, CARD_TOP + 40, {760, 760});
    glow->gameObject()->AddComponent<EffectRotation>()->speed = 12;
}

// Each place gets an empty star with a lit one as its child. Only the lit ones go into the panel's
// list, from left to right, so that index i belongs to STAR_PERCENTS[i]; adding a star means
// extending both.
void Stars(Transform* page, EvaluatingPanel* panel) {
    const float xs[3] = {-150, 0, 150};
    const float sizes[3] = {104, 128, 104};
    const float lifts[3] = {0, 14, 0};
    for (int i = 0; i < 3; ++i) {
        const Vector2 size(sizes[i], sizes[i]);
        Image* empty = Centre(W::Icon(page, "icon_star_empty", size), xs[i], ROW_STARS + lifts[i], size);
        Image* lit = W::Icon(empty->transform(), "icon_star", size);
        // Transparent rather than inactive, so the empty star shows through until the panel raises
        // the alpha.
        lit->SetColor(Color::White().WithAlpha(0));
        panel->stars.emplace_back(lit);
    }
}

// The accuracy bar with the percentage on it.
Text* Bar(Transform* page, EvaluatingPanel* panel, const std::string& fill) {
    const Vector2 size(680, 96);
    Image* frame = Centre(UiFactory::CreateImage(page, "AccuracyBar", "progress_frame", size), 0, ROW_BAR, size);
    frame->SetRaycastTarget(false);
    // Created without a size because the stretch below gives it one. The margins scale per axis:
    // 14 of 480 becomes about 19.8 at either side, 15 and 13 of 72 become 20 and about 17.3. They
    // repeat the numbers 680 and 96, so a new frame size must be entered there too.
    Image* bar = UiFactory::CreateImage(frame->transform(), "Fill", fill, {0, 0});
    // The fill's place inside the frame art (14, 13, 452 x 44 of 480 x 72), scaled.
    UiFactory::Rect(bar)->Stretch(14 * 680.0f / 480, 15 * 96.0f / 72, 14 * 680.0f / 480, 13 * 96.0f / 72);
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar->SetRaycastTarget(false);
    if (panel) panel->accuracyProgressImgWinPanel = bar;
    Text* percent = W::Title(frame->transform(), "0%", 62, size);
    UiFactory::Rect(percent)->SetAnchoredPosition({0, 3});
    return percent;
}

// The order of creation is the order of stacking here: glow, card, ribbon, then the rows on the
// card.
void WinPage(Transform* accuracyPage, EvaluatingPanel* panel) {
    engine::GameObject* win = W::Layer(accuracyPage, "WinPanel");
    panel->winPanel = win;
    Transform* t = win->transform();
    Glow(t);
    Card(t);
    panel->verdictTitleText = W::Ribbon(t, "ribbon_banner", "GREAT JOB!", {0, CARD_TOP + 16}, {820, 196});
    Stars(t, panel);
    panel->accuracyTextWinPanel = Bar(t, panel, "progress_fill");

    // The reward: a coin and the count.
    Image* plate =
        Centre(UiFactory::CreateImage(t, "RewardPlate", "panel_inset", {400, 104}), 0, ROW_COINS, {400, 104});
    plate->SetRaycastTarget(false);
    // Children of the plate are measured from the plate's own bottom edge, not the screen's, so 52
    // is the middle of its 104. The icon is 112 high and sticks out by 4 above and below.
    panel->rewardCoinIcon =
        Centre(W::Icon(plate->transform(), "icon_coin", {112, 112}), -118, 52, {112, 112})->transform();
    Text* count = W::Title(plate->transform(), "0", 76, {240, 100});
    count->SetAlignment(engine::TextAnchor::MiddleLeft);
    count->SetColor(W::GOLD);
    // Spans -50 to 190 across the plate, clear of the coin, which ends at -62. The text is aligned
    // left, so a longer number grows away from the coin.
    Centre(count, 70, 54, {240, 100});
    panel->rewardMoneyTextWinPanel = count;

    engine::Button* claim = W::IconButton(t, "ClaimButton", "button_green", "", "CLAIM", {400, 168}, 64);
    // The two buttons mirror each other at 215 either side of the middle. With a width of 400 they
    // span -415 to -15 and 15 to 415, which leaves a gap of 30.
    Centre(claim, -215, ROW_ACTIONS, {400, 168});
    panel->claimBtn = claim;
    engine::Button* x3 = W::IconButton(t, "ClaimX3Button", "button_blue", "icon_ad", "x3", {400, 168}, 72);
    Centre(x3, 215, ROW_ACTIONS, {400, 168});
    panel->rewardX3Btn = x3;
    Image* spinner = W::Icon(x3->transform(), "spinner", {84, 84});
    UiFactory::Rect(spinner)->SetAnchoredPosition({-92, 12});
    spinner->gameObject()->AddComponent<EffectRotation>()->speed = -300;
    // Starts hidden; the panel keeps the object itself, not the image, so that it can switch the
    // spinner on and off.
    spinner->gameObject()->SetActive(false);
    panel->rewardX3LoadingObj = spinner->gameObject();
}

// Shares the row heights with the win page but has no buttons of its own, so a lost level is left
// through the footer. The note fills the row where the win page has its claim buttons.
void LosePage(Transform* accuracyPage, EvaluatingPanel* panel) {
    engine::GameObject* lose = W::Layer(accuracyPage, "LosePanel");
    panel->losePanel = lose;
    Transform* t = lose->transform();
    Card(t);
    W::Ribbon(t, "ribbon_banner_blue", "TOO BAD!", {0, CARD_TOP + 16}, {820, 196});
    Text* label = W::Body(t, "ACCURACY", 36, {300, 46});
    label->SetFontStyle(engine::FontStyle::Bold);
    Centre(label, 0, ROW_STARS - 14, {300, 46});
    Text* percent = W::Title(t, "0%", 128, {420, 140});
    percent->SetColor(Color::Bytes(255, 150, 130));
    // The large number spans 366 to 506 in height, just under the label, whose lower edge is at
    // 509.
    Centre(percent, 0, ROW_BAR - 28, {420, 140});
    panel->accuracyTextLosePanel = percent;
    Image* note = UiFactory::CreateImage(t, "Note", "panel_inset", {820, 150});
    Centre(note, 0, ROW_ACTIONS + 14, {820, 150});
    note->SetRaycastTarget(false);
    Text* body =
        W::Body(note->transform(), "Not quite what was ordered.\nFollow the outline and try again!", 40, {760, 120});
    Centre(body, 0, 78, {760, 120});
}

// Hangs under the root instead of the accuracy page, so the panel can hide the verdict and show
// this page in its place.
void KeepPage(Transform* root, EvaluatingPanel* panel) {
    engine::GameObject* keep = W::Layer(root, "AddCollectionPanel");
    panel->addCollectionPanel = keep;
    Transform* t = keep->transform();
    Card(t);
    W::Ribbon(t, "ribbon_banner_blue", "KEEP IT?", {0, CARD_TOP + 16}, {820, 196});
    Centre(W::Icon(t, "icon_collection", {180, 180}), -310, ROW_BAR - 10, {180, 180});
    Text* body = W::Body(t, "Put this piece on\nyour collection shelf!", 44, {600, 130});
    body->SetFontStyle(engine::FontStyle::Bold);
    body->SetAlignment(engine::TextAnchor::MiddleLeft);
    Centre(body, 110, ROW_BAR + 20, {600, 130});
    Text* sells = W::Body(t, "Sell it later for", 40, {330, 80});
    sells->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The words, the coin and the price read as one line: they span -170 to 160, 175 to 255 and
    // 265 to 465. Widening one means moving those to its right.
    Centre(sells, -5, ROW_COINS + 10, {330, 80});
    Centre(W::Icon(t, "icon_coin", {80, 80}), 215, ROW_COINS + 10, {80, 80});
    Text* price = W::Title(t, "0", 60, {200, 86});
    price->SetColor(W::GOLD);
    price->SetAlignment(engine::TextAnchor::MiddleLeft);
    Centre(price, 365, ROW_COINS + 12, {200, 86});
    panel->keepPriceText = price;
    engine::Button* keepBtn = W::IconButton(t, "KeepButton", "button_purple", "icon_ad", "KEEP", {460, 168}, 64);
    Centre(keepBtn, 0, ROW_ACTIONS, {460, 168});
    panel->keepBtn = keepBtn;
}

// One pair of buttons under the root serves the win, lose and keep pages alike. It lies over the
// lower part of the card, so it has to be built after the pages.
void Footer(Transform* root, EvaluatingPanel* panel) {
    engine::Button* replay = UiFactory::CreateButton(root, "ReplayButton", "button_round_orange", "", {132, 138});
    Centre(replay, -300, ROW_FOOTER, {132, 138});
    UiFactory::Rect(W::Icon(replay->transform(), "icon_replay", {80, 80}))->SetAnchoredPosition({0, 5});
    panel->resetBtn = replay;
    engine::Button* next = W::IconButton(root, "NextButton", "button_grey", "", "NO THANKS", {380, 138}, 48);
    Centre(next, 60, ROW_FOOTER, {380, 138});
    panel->nextBtn = next;
}

void Balance(Transform* root, EvaluatingPanel* panel) {
    Image* bar = UiFactory::CreateImage(root, "Balance", "coin_bar", {360, 104});
    // Below the medium banner the results show at the top of the screen.
    UiFactory::Rect(bar)->Place({0, 1}, {90, -330}, {360, 104});
    bar->SetRaycastTarget(false);
    Image* coin = W::Icon(bar->transform(), "icon_coin", {124, 124});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {-40, 4}, {124, 124});
    Text* coins = UiFactory::CreateText(bar->transform(), "Coins", "0", 52, {240, 90}, Color::White());
    UiFactory::Rect(coins)->Place({1, 0.5f}, {-30, 4}, {240, 90});
    coins->SetAlignment(engine::TextAnchor::MiddleRight);
    coins->SetFontStyle(engine::FontStyle::Bold);
    coins->SetOutline(W::OUTLINE, 3);
    panel->balanceText = coins;
    panel->balanceCoinIcon = coin->transform();
}

}  // namespace

EvaluatingPanel* EvaluatingPanel::Build(Transform* canvasParent) {
    // Built inactive, so the component wakes with its fields in place.
    engine::GameObject* root = W::Layer(canvasParent, "EvaluatingPanel");
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<EvaluatingPanel>();

    engine::GameObject* accuracyPage = W::Layer(root->transform(), "AccuracyPanel");
    panel->accuracyPanel = accuracyPage;
    WinPage(accuracyPage->transform(), panel);
    LosePage(accuracyPage->transform(), panel);
    KeepPage(root->transform(), panel);
    Footer(root->transform(), panel);
    Balance(root->transform(), panel);

    engine::GameObject* flights = W::Layer(root->transform(), "CoinFlights");
    auto* coins = flights->AddComponent<CoinManger>();
    coins->maxCoin = 10;
    coins->minDuration = 0.45f;
    coins->maxDuration = 0.85f;
    coins->easeType = engine::Ease::InOutQuad;
    coins->animateCoinTemplate = CoinManger::ImageCoinTemplate("icon_coin", {110, 110});
    panel->coinManger = coins;

    // Dialogs are siblings, so the panel's lock never reaches their buttons.
    panel->fullCollectionPanel = FullCollectionPanel::Build(canvasParent);
    return panel;
}

}  // namespace spindle
