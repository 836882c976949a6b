#include "shop/ShopScreens.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/HiltShopPanel.h"
#include "shop/ItemCombo.h"
#include "shop/ItemShop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::Transform;
using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr Vector2 CARD{300, 390};
constexpr int TUTORIAL_TABLE = 1;
constexpr float COLUMN = 320, ROW = 410, VIEW_W = 980, VIEW_H = 900;
constexpr std::array<const char*, 5> TAB_ICONS = {"icon_table", "icon_curtain", "icon_flower", "icon_toy", "icon_gift"};
constexpr std::array<const char*, 10> MEDALS = {"ui/medals/medal_00_newbies",      "ui/medals/medal_01_apprentice",
                                                "ui/medals/medal_02_intermediate", "ui/medals/medal_03_master",
                                                "ui/medals/medal_04_grandmaster",  "ui/medals/medal_05_handicraft",
                                                "ui/medals/medal_06_woodmagician", "ui/medals/medal_07_virtuoso",
                                                "ui/medals/medal_08_goldenhand",   "ui/medals/medal_09_legendary"};

engine::Text* Label(Transform* parent, const std::string& text, int size, Vector2 box, engine::Color color) {
    engine::Text* t = UiFactory::CreateText(parent, "Label", text, size, box, color);
    t->SetFontStyle(engine::FontStyle::Bold);
    return t;
}

// A badge over the bottom of the card: an icon and a caption on an inset.
engine::GameObject* Lock(Transform* card, const std::string& icon, const std::string& caption,
                         engine::Image** iconOut = nullptr) {
    engine::Image* bg = UiFactory::CreateImage(card, "Lock", "panel_inset", {240, 90});
    UiFactory::Rect(bg)->Place({0.5f, 0}, {0, 18}, {240, 90});
    bg->SetRaycastTarget(false);
    engine::Image* i = UiFactory::CreateIcon(bg->transform(), icon, {70, 70});
    UiFactory::Rect(i)->Place({0, 0.5f}, {14, 0}, {70, 70});
    engine::Image* lock = UiFactory::CreateIcon(bg->transform(), "icon_lock", {44, 44});
    UiFactory::Rect(lock)->Place({0, 0.5f}, {62, -18}, {44, 44});
    engine::Text* t = Label(bg->transform(), caption, 38, {140, 80}, Palette::Ink());
    UiFactory::Rect(t)->Place({1, 0.5f}, {-10, 0}, {140, 80});
    if (iconOut) *iconOut = i;
    bg->gameObject()->SetActive(false);
    return bg->gameObject();
}

engine::Button* PriceButton(Transform* card, const std::string& name, const std::string& sprite,
                            const std::string& icon, const std::string& caption) {
    engine::Button* b = UiFactory::CreateButton(card, name, sprite, "", {240, 96}, 40);
    UiFactory::Rect(b)->Place({0.5f, 0}, {0, 16}, {240, 96});
    engine::Image* i = UiFactory::CreateIcon(b->transform(), icon, {60, 60});
    UiFactory::Rect(i)->Place({0, 0.5f}, {18, 2}, {60, 60});
    engine::Text* t = Label(b->transform(), caption, 44, {150, 80}, engine::Color::White());
    t->SetOutline(Palette::Outline(), 3);
    UiFactory::Rect(t)->Place({1, 0.5f}, {-14, 2}, {150, 80});
    b->gameObject()->SetActive(false);
    return b;
}

ItemShop* Card(Transform* content, ShopPanel* shop, const ShopItemData& item, int slot) {
    engine::Image* bg = UiFactory::CreateImage(content, "Item_" + std::to_string(item.itemIndex), "panel_card", CARD);
    UiFactory::Rect(bg)->Place({0, 1}, {10 + COLUMN * (slot % 3), -10 - ROW * (slot / 3)}, CARD);
    auto* select = bg->gameObject()->AddComponent<engine::Button>();
    Transform* c = bg->transform();
    const std::string picture = !item.image.empty() ? item.image : TAB_ICONS[static_cast<size_t>(item.type)];
    engine::Image* pic = UiFactory::CreateIcon(c, picture, {250, 200});
    UiFactory::Rect(pic)->Place({0.5f, 1}, {0, -22}, {250, 200});
    if (item.image.empty()) pic->SetColor(engine::Color(1, 1, 1, 0.35f));
    engine::Text* name = UiFactory::CreateText(c, "Name", item.name, 30, {280, 44}, Palette::Ink());
    UiFactory::Rect(name)->Place({0.5f, 1}, {0, -226}, {280, 44});

    // Inactive while its fields are set, so Awake sees them all.
    bg->gameObject()->SetActive(false);
    auto* card = bg->gameObject()->AddComponent<ItemShop>();
    card->type = item.type;
    card->buyType = item.buyType;
    card->price = item.price;
    card->shop = shop;
    card->selectBtn = select;
    card->buyBtn = PriceButton(c, "Buy", "button_green", "icon_coin", std::to_string(item.price));
    card->claimBtn = PriceButton(c, "Claim", "button_purple", "icon_ad", "Free");
    card->lockBy3DaysImgObj = Lock(c, "icon_calendar", "Day 3");
    card->lockBy7DaysImgObj = Lock(c, "icon_calendar", "Day 7");
    engine::Image* badge = nullptr;
    card->lockByRankImgObj = Lock(c, "ui/medals/medal_00_newbies", "Rank", &badge);
    card->rankUnlockImg = badge;
    engine::Image* tick = UiFactory::CreateIcon(c, "icon_tick", {90, 90});
    UiFactory::Rect(tick)->Place({1, 1}, {14, 14}, {90, 90});
    tick->gameObject()->SetActive(false);
    card->checkObj = tick->gameObject();
    // The shop tutorial points at the cheapest table.
    if (item.type == ItemShopType::TABLE && item.itemIndex == TUTORIAL_TABLE) {
        engine::Image* hand = UiFactory::CreateIcon(c, "hand_pointer", {150, 150});
        UiFactory::Rect(hand)->Place({0.5f, 0}, {70, -40}, {150, 150});
        hand->gameObject()->SetActive(false);
        card->tableTutorial = hand->gameObject();
    }
    bg->gameObject()->SetActive(true);
    return card;
}

engine::GameObject* TabContent(Transform* area, const std::string& name, int cards) {
    engine::ScrollRect* scroll =
        UiFactory::CreateScrollView(area, name, {VIEW_W, VIEW_H}, {VIEW_W, ROW * ((cards + 2) / 3) + 20}, false);
    UiFactory::Rect(scroll)->Place({0.5f, 0}, {0, 10}, {VIEW_W, VIEW_H});
    scroll->gameObject()->SetActive(false);
    return scroll->gameObject();
}

}  // namespace

ShopPanel* ShopScreens::BuildShop(Transform* parent, Transform** bundleContent) {
    PanelParts parts;
    auto* shop = PanelKit::CreateDialog<ShopPanel>(parent, "ShopPanel", "Shop", {1040, 1260}, &parts,
                                                   /*wireClose=*/false);
    // The workshop stays in view above the shop, so a choice shows at once.
    UiFactory::Rect(parts.card)->Place({0.5f, 0}, {0, 30}, {1040, 1260});
    shop->closeBtn = parts.closeButton;
    shop->normalTabSprite = engine::LoadUiSprite("tab_inactive");
    shop->selectedTabSprite = engine::LoadUiSprite("tab_active");
    for (const char* m : MEDALS) shop->rankSprites.push_back(engine::LoadUiSprite(m));
    Transform* area = parts.content;
    for (int tab = 0; tab < 5; ++tab) {
        engine::Button* b = UiFactory::CreateButton(area, "Tab_" + std::to_string(tab), "tab_inactive", "", {170, 140});
        UiFactory::Rect(b)->Place({0.5f, 1}, {(tab - 2) * 192.0f, -12}, {170, 140});
        engine::Image* icon = UiFactory::CreateIcon(b->transform(), TAB_ICONS[static_cast<size_t>(tab)], {96, 96});
        UiFactory::Rect(icon)->SetAnchoredPosition({0, 4});
        ShopPanel::TabData data;
        data.controllerBtn = b;
        if (tab < ITEM_SHOP_TYPE_COUNT) {
            const auto type = static_cast<ItemShopType>(tab);
            const auto& items = ShopCatalog::Default().Items(type);
            engine::GameObject* view =
                TabContent(area, std::string(ItemShopTypeName(type)), static_cast<int>(items.size()));
            Transform* content = view->GetComponent<engine::ScrollRect>()->Content()->transform();
            for (size_t i = 0; i < items.size(); ++i) Card(content, shop, items[i], static_cast<int>(i));
            data.contentContainerObj = view;
        } else {
            engine::GameObject* bundles = UiFactory::CreateObject("BUNDLES", area, {VIEW_W, VIEW_H});
            UiFactory::Rect(bundles)->Place({0.5f, 0}, {0, 10}, {VIEW_W, VIEW_H});
            bundles->SetActive(false);
            if (bundleContent) *bundleContent = bundles->transform();
            data.contentContainerObj = bundles;
        }
        shop->tabDatas.push_back(data);
    }
    return shop;
}

ShopScreensParts ShopScreens::Build(Transform* parent) {
    ShopScreensParts p;
    p.shop = BuildShop(parent, &p.bundleContent);
    ItemCombo::BuildTab(p.bundleContent);
    p.hiltShop = HiltShopPanel::Build(parent);
    // The small panels come last, over both shops.
    p.confirmation = PurchaseConfirmationPanel::Build(parent);
    p.claim = ClaimItemShopConfirmationPanel::Build(parent);
    p.notEnoughCoin = NotEnoughCoinPanel::Build(parent);
    p.shop->purchaseConfirmationPanel = p.confirmation;
    p.shop->claimItemShopConfirmationPanel = p.claim;
    p.shop->notEnoughCoinPanel = p.notEnoughCoin;
    p.hiltShop->notEnoughCoinPanel = p.notEnoughCoin;
    return p;
}

}  // namespace spindle
