#include "home/HomeSceneUi.h"

#include <string>

#include "data/CoinManger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeUiController.h"
#include "home/OfferPanel.h"
#include "services/AdBannerLayer.h"
#include "services/NativeAdUi.h"

namespace spindle {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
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

GameObject* Layer(Transform* parent, const std::string& name) {
    GameObject* go = UiFactory::CreateObject(name, parent, {10, 10});
    UiFactory::Rect(go)->Stretch();
    return go;
}

Button* RoundButton(Transform* parent, const std::string& name, const std::string& face, const std::string& icon,
                    float size) {
    Button* b = UiFactory::CreateButton(parent, name, face, "", {size, size * 1.05f});
    Image* ic = UiFactory::CreateIcon(b->transform(), icon, {size * 0.6f, size * 0.6f});
    UiFactory::Rect(ic)->SetAnchoredPosition({0, size * 0.04f});
    return b;
}

void BuildCoinCounter(Transform* root, HomeUiController& home) {
    GameObject* coins = UiFactory::CreateObject("CoinContainer", root, {320, 100});
    UiFactory::Rect(coins)->Place({1, 1}, {-36, -46}, {320, 100});
    Image* bar = UiFactory::CreateImage(coins->transform(), "CoinBar", "coin_bar", {320, 100});
    UiFactory::Rect(bar)->Stretch();
    Image* coin = UiFactory::CreateIcon(coins->transform(), "icon_coin", {116, 116});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {-30, 2}, {116, 116});
    Text* money = Label(coins->transform(), "0", 50, {210, 90});
    // A nine-digit balance shrinks to stay on the bar.
    money->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    money->SetBestFit(true, 24, 50);
    UiFactory::Rect(money)->Place({1, 0.5f}, {-24, 2}, {210, 90});
    money->SetAlignment(TextAnchor::MiddleRight);
    home.txtCoin = money;
    GameObject* flights = Layer(root, "CoinFlights");
    auto* manager = flights->AddComponent<CoinManger>();
    manager->animateCoinTemplate = CoinManger::ImageCoinTemplate("icon_coin", {100, 100});
    home.coinManger = manager;
}

void BuildRankPanel(Transform* root, HomeUiController& home) {
    Image* panel = UiFactory::CreateImage(root, "RankPanel", "panel_dark", {560, 210});
    UiFactory::Rect(panel)->Place({0.5f, 1}, {0, -160}, {560, 210});
    Image* medal = UiFactory::CreateIcon(panel->transform(), "ui/medals/medal_00_newbies", {130, 130});
    UiFactory::Rect(medal)->Place({0, 0.5f}, {14, 12}, {130, 130});
    home.curRankImg = medal;
    Text* title = Label(panel->transform(), "", 40, {300, 54}, Color::Bytes(255, 214, 90));
    UiFactory::Rect(title)->Place({0, 1}, {150, -14}, {300, 54});
    title->SetAlignment(TextAnchor::MiddleLeft);
    home.curRankTxt = title;
    Image* frame = UiFactory::CreateImage(panel->transform(), "Progress", "progress_frame", {280, 40});
    UiFactory::Rect(frame)->Place({0, 1}, {150, -76}, {280, 40});
    Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill_orange", {268, 28});
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    home.progressRankImg = fill;
    Image* reward = UiFactory::CreateIcon(panel->transform(), "icon_gift", {96, 96});
    UiFactory::Rect(reward)->Place({1, 1}, {-14, -14}, {96, 96});
    home.rankRewardImg = reward;
    Text* message = UiFactory::CreateText(panel->transform(), "Message", "", 26, {520, 70});
    UiFactory::Rect(message)->Place({0.5f, 0}, {0, 10}, {520, 70});
    message->SetOutline(kOutline, 3);
    home.missionTxt = message;
    static const char* kMedals[] = {"medal_00_newbies",      "medal_01_apprentice",  "medal_02_intermediate",
                                    "medal_03_master",       "medal_04_grandmaster", "medal_05_handicraft",
                                    "medal_06_woodmagician", "medal_07_virtuoso",    "medal_08_goldenhand",
                                    "medal_09_legendary"};
    for (const char* m : kMedals) home.rankSprites.push_back(engine::LoadUiSprite(std::string("ui/medals/") + m));
}

// One button of the bar with its caption under it.
Button* NavButton(Transform* bar, const std::string& name, const std::string& icon, const std::string& caption,
                  float x) {
    Button* b = RoundButton(bar, name, "button_round_orange", icon, 132);
    UiFactory::Rect(b)->Place({0, 0.5f}, {x, 18}, {132, 139});
    Text* t = Label(b->transform(), caption, 28, {170, 40});
    UiFactory::Rect(t)->Place({0.5f, 0}, {0, -38}, {170, 40});
    return b;
}

void BuildNavigation(Transform* root, HomeUiController& home) {
    GameObject* nav = Layer(root, "BottomNav");
    // The bar stays above a banner advert at the bottom of the screen.
    nav->AddComponent<KeepAboveBottomBanners>();
    Image* bar = UiFactory::CreateImage(nav->transform(), "Bar", "panel_wood", {1080, 230});
    UiFactory::Rect(bar)->Place({0.5f, 0}, {0, -20}, {1100, 250});
    Transform* b = bar->transform();
    // Six tools in the bar, Play over its middle.
    home.shopBtn = NavButton(b, "ShopBtn", "icon_shop", "Shop", 32);
    home.hiltShopBtn = NavButton(b, "HiltShopBtn", "icon_chisel", "Hilts", 204);
    home.collectionBtn = NavButton(b, "CollectionBtn", "icon_collection", "Shelf", 376);
    home.rankRewardBtn = NavButton(b, "RankRewardBtn", "icon_crown", "Ranks", 592);
    home.missionBtn = NavButton(b, "MissionBtn", "icon_missions", "Quests", 764);
    home.leaderboardBtn = NavButton(b, "LeaderboardBtn", "icon_trophy", "Top", 936);
    Button* play = UiFactory::CreateButton(nav->transform(), "PlayBtn", "button_green", "PLAY", {440, 160}, 76);
    UiFactory::Rect(play)->Place({0.5f, 0}, {0, 262}, {440, 160});
    home.playBtn = play;
    home.bottomNavObj = nav;
}

}  // namespace

Transform* HomeSceneUi::Build(Transform* canvas, HomeUiController& home) {
    GameObject* hud = Layer(canvas, "HomeHud");
    Transform* root = hud->transform();
    Button* settings = RoundButton(root, "SettingBtn", "button_round_orange", "icon_settings", 120);
    UiFactory::Rect(settings)->Place({0, 1}, {36, -36}, {120, 126});
    home.settingBtn = settings;
    BuildRankPanel(root, home);
    BuildNavigation(root, home);
    // The native advert under the rank panel (shown once the tutorials are done).
    NativeAdUi* native = NativeAdUi::Build(root, {960, 300});
    UiFactory::Rect(native)->Place({0.5f, 1}, {0, -392}, {960, 300});
    home.nativeAdObj = native->gameObject();
    BuildCoinCounter(root, home);
    return root;
}

}  // namespace spindle
