#include "shop/ShopGallery.h"

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/HiltShopPanel.h"
#include "shop/ItemHilt.h"
#include "shop/ItemShop.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "shop/ShopScreens.h"
#include "shop/WorkshopDecor.h"
#include "ui/AudioManager.h"
#include "ui/PanelKit.h"
#include "ui/SharedPanels.h"

namespace spindle {

using engine::GameObject;
using engine::UiFactory;

namespace {

constexpr float PPU = 240, ORTHO = 4;

// A player a few levels in: some coins, a few items owned and chosen.
void GalleryData() {
    if (PrefManager::GetBool("gallery_data_written", false)) return;
    PrefManager::Transaction tx;
    for (ItemShopType t : ALL_ITEM_SHOP_TYPES) PrefManager::SetBool(ShopKeys::IsBoughtItem(t, 0), true);
    for (auto [t, i] : {std::pair{ItemShopType::TABLE, 2},
                        {ItemShopType::CURTAIN, 1},
                        {ItemShopType::CURTAIN, 14},
                        {ItemShopType::FLOWER, 2},
                        {ItemShopType::FLOWER, 9},
                        {ItemShopType::TOY, 1},
                        {ItemShopType::TOY, 15}})
        PrefManager::SetBool(ShopKeys::IsBoughtItem(t, i), true);
    PrefManager::SetInt(ShopKeys::CurSelectedItem(ItemShopType::TABLE), 2);
    PrefManager::SetInt(ShopKeys::CurSelectedItem(ItemShopType::CURTAIN), 1);
    PrefManager::SetInt(ShopKeys::CurSelectedItem(ItemShopType::FLOWER), 2);
    PrefManager::SetInt(ShopKeys::CurSelectedItem(ItemShopType::TOY), 1);
    PrefManager::SetBool(ShopKeys::IsOwnedHilt(-1), true);
    PrefManager::SetCoin(1200);
    PrefManager::SetBool("gallery_data_written", true);
    tx.Commit();
}

void World() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = ORTHO;
    cam->backgroundColor = engine::Color::Bytes(92, 64, 44);
    GameObject* bg = GameObject::Create("HomeBackground");
    bg->transform()->SetPosition({0, 0, 20});
    auto tex = engine::AssetDatabase::LoadTexture("home/home_bg");
    bg->AddComponent<engine::SpriteRenderer>(tex ? engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, PPU) : nullptr)
        ->sortingOrder = -100;
    WorkshopDecor::Build(nullptr, {})->InitDecoration();
}

// The home screen's coin counter, top left.
void CoinCounter(engine::Transform* root, ShopPanel* shop, HiltShopPanel* hilts) {
    engine::Image* bar = UiFactory::CreateImage(root, "CoinBar", "coin_bar", {340, 100});
    UiFactory::Rect(bar)->Place({0, 1}, {30, -40}, {340, 100});
    engine::Image* coin = UiFactory::CreateIcon(bar->transform(), "icon_coin", {84, 84});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {10, 0}, {84, 84});
    engine::Text* t =
        UiFactory::CreateText(bar->transform(), "Coins", NumberText::FormatInt(PrefManager::Coin()), 50, {220, 80});
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(Palette::Outline(), 3);
    UiFactory::Rect(t)->Place({1, 0.5f}, {-14, 0}, {220, 80});
    shop->txtCoin = t;
    hilts->coinTxt = t;
    shop->coinManger = UiFactory::CreateObject("CoinFlights", root)->AddComponent<CoinManger>();
}

ItemShop* CardAt(ShopPanel* shop, int tab, int index) {
    auto* view = shop->tabDatas[static_cast<size_t>(tab)].contentContainerObj.Get();
    auto* content = view->GetComponent<engine::ScrollRect>()->Content()->transform();
    return content->GetChild(static_cast<size_t>(index))->gameObject()->GetComponent<ItemShop>();
}

class ShopTour : public engine::Component {
public:
    ShopScreensParts parts;
    void Start() override { StartRoutine(Tour(), "Tour"); }

private:
    engine::Routine Step() { co_await engine::Seconds(ShopGallery::STEP_SECONDS); }
    engine::Routine Tour() {
        ShopPanel* shop = parts.shop;
        co_await Step();  // 0: the workshop
        shop->Show(true);
        for (int tab = 0; tab < 5; ++tab) {  // 1-5: the tabs
            shop->OnClickTab(tab);
            co_await Step();
        }
        shop->OnClickTab(0);
        CardAt(shop, 0, 4)->OnClickSelect();  // 6: confirm table 4
        co_await Step();
        parts.confirmation->OnClickYesBtn();  // 7: bought; the shop closes as the coins fly
        shop->OnClickCloseButton();
        co_await Step();
        parts.hiltShop->Show(true);  // 8: the hilt shop
        co_await Step();
        ItemHilt::OnSelectedHiltChange.Invoke(0);  // 9: walnut bought and in use
        parts.hiltShop->cards[1]->OnClickBuyWithCoinBtn();
        co_await Step();
        ItemHilt::OnSelectedHiltChange.Invoke(2);  // 10: too dear
        parts.hiltShop->cards[3]->OnClickBuyWithCoinBtn();
        co_await Step();
        parts.notEnoughCoin->Hide(false);  // 11: a toy for an advert
        parts.hiltShop->Hide(false);
        shop->Show(true);
        shop->OnClickTab(3);
        CardAt(shop, 3, 3)->OnClickSelect();
    }
};

}  // namespace

void ShopGallery::Build() {
    GalleryData();
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    World();
    engine::Canvas* canvas = UiFactory::CreateCanvas("ShopGalleryCanvas", 10);
    ShopScreensParts parts = ShopScreens::Build(canvas->transform());
    CoinCounter(canvas->transform(), parts.shop, parts.hiltShop);
    canvas->gameObject()->AddComponent<ShopTour>()->parts = parts;
}

}  // namespace spindle
