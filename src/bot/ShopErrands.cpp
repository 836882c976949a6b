#include "bot/ShopErrands.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/HomeErrands.h"
#include "bot/PlayerBot.h"
#include "data/HiltCatalog.h"
#include "data/PrefManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeUiController.h"
#include "shop/HiltPurchase.h"
#include "shop/HiltShopPanel.h"
#include "shop/ItemHilt.h"
#include "shop/ItemShop.h"
#include "shop/ShopAnalytics.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "shop/ShopPurchase.h"

namespace spindle::bot {

namespace {

constexpr int PATIENCE = 240;

void Log(const std::string& errand, const std::string& item, int price, int before) {
    nlohmann::json j{{"errand", errand},
                     {"item", item},
                     {"price", price},
                     {"coins_before", before},
                     {"coins_after", PrefManager::Coin()}};
    std::fprintf(stderr, "autoplay: %s\n", j.dump().c_str());
}

bool Settled(ShowHidable* p, bool showing) {
    return p && (showing ? p->CurrentShowState() == ShowState::Show : p->CurrentShowState() == ShowState::Hide);
}

// The first card of the tab the bot can buy with its coins, among the rows in view.
ItemShop* AffordableCard(ShopPanel* shop, int tab) {
    auto* view = shop->tabDatas[static_cast<size_t>(tab)].contentContainerObj.Get();
    auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return nullptr;
    engine::Transform* content = scroll->Content()->transform();
    const size_t inView = std::min<size_t>(content->ChildCount(), 6);
    for (size_t i = 1; i < inView; ++i) {
        auto* card = content->GetChild(i)->gameObject()->GetComponent<ItemShop>();
        if (card && card->IsLocked() && card->buyType == ItemShopBuyType::COIN && card->price <= PrefManager::Coin())
            return card;
    }
    return nullptr;
}

engine::Routine BuyDecoration(PlayerBot& bot, int levelIndex) {
    HomeUiController* home = HomeUiController::Instance();
    ShopPanel* shop = home ? dynamic_cast<ShopPanel*>(home->shopPanel.Get()) : nullptr;
    if (!shop || !home->shopBtn) co_return;
    engine::Ref<ShopPanel> ref(shop);
    bool ok = false;
    // Named, not temporaries: GCC 12 mishandles temporaries inside co_await.
    engine::Ref<engine::GameObject> shopBtn(home->shopBtn->gameObject());
    std::function<bool()> shown = [ref] { return Settled(ref.Get(), true); };
    std::function<bool()> hidden = [ref] { return !ref || Settled(ref.Get(), false); };
    co_await bot.Tap(shopBtn, PATIENCE, &ok);
    co_await bot.WaitUntil(shown, PATIENCE, &ok);
    if (!ok) co_return;
    const int tab = (levelIndex / 2) % ITEM_SHOP_TYPE_COUNT;
    engine::Ref<engine::GameObject> tabBtn(shop->tabDatas[static_cast<size_t>(tab)].controllerBtn->gameObject());
    co_await bot.Tap(tabBtn, PATIENCE, &ok);
    co_await bot.Wait(20);
    bot.Screenshot("shop");
    if (ItemShop* card = ref ? AffordableCard(ref.Get(), tab) : nullptr) {
        const ItemShopType type = card->type;
        const int index = card->itemIndex, price = card->price, before = PrefManager::Coin();
        engine::Ref<engine::GameObject> cardGo(card->gameObject());
        co_await bot.Tap(cardGo, PATIENCE, &ok);
        engine::Ref<PurchaseConfirmationPanel> c(ref ? ref->purchaseConfirmationPanel.Get() : nullptr);
        std::function<bool()> asking = [c] { return Settled(c.Get(), true); };
        co_await bot.WaitUntil(asking, PATIENCE, &ok);
        engine::Ref<engine::GameObject> yes(c ? c->yesBtn->gameObject() : nullptr);
        if (ok && yes) co_await bot.Tap(yes, PATIENCE, &ok);
        std::function<bool()> chosen = [type, index] { return ShopPurchase::IsSelected(type, index); };
        co_await bot.WaitUntil(chosen, PATIENCE, &ok);
        if (ok) {
            Log("shop", ShopAnalytics::ItemId(type, index), price, before);
            bot.Screenshot("shop_bought");
        }
    }
    engine::Ref<engine::GameObject> close(ref ? ref->closeBtn->gameObject() : nullptr);
    if (close) co_await bot.Tap(close, PATIENCE, &ok);
    co_await bot.WaitUntil(hidden, PATIENCE, &ok);
    co_await bot.Wait(30);
    bot.Screenshot("workshop");
}

// The cheapest skin for coins the bot does not own yet and can pay for.
ItemHilt* AffordableHilt(HiltShopPanel* panel) {
    ItemHilt* best = nullptr;
    for (auto& c : panel->cards) {
        ItemHilt* card = c.Get();
        if (!card || card->type != ItemHiltType::COIN || card->IsOwnedHilt()) continue;
        if (card->coinPrice > PrefManager::Coin()) continue;
        if (!best || card->coinPrice < best->coinPrice) best = card;
    }
    return best;
}

engine::Routine BuyHilt(PlayerBot& bot, int) {
    HomeUiController* home = HomeUiController::Instance();
    HiltShopPanel* panel = home ? dynamic_cast<HiltShopPanel*>(home->hiltShopPanel.Get()) : nullptr;
    if (!panel || !home->hiltShopBtn) co_return;
    engine::Ref<HiltShopPanel> ref(panel);
    bool ok = false;
    engine::Ref<engine::GameObject> hiltBtn(home->hiltShopBtn->gameObject());
    std::function<bool()> shown = [ref] { return Settled(ref.Get(), true); };
    std::function<bool()> hidden = [ref] { return !ref || Settled(ref.Get(), false); };
    co_await bot.Tap(hiltBtn, PATIENCE, &ok);
    co_await bot.WaitUntil(shown, PATIENCE, &ok);
    co_await bot.Wait(10);  // the row centres the skin in use
    if (ItemHilt* card = ref ? AffordableHilt(ref.Get()) : nullptr) {
        engine::Ref<ItemHilt> c(card);
        const int price = card->coinPrice, before = PrefManager::Coin(), skin = card->hiltIndex;
        engine::Ref<engine::GameObject> cardGo(card->gameObject());
        co_await bot.Tap(cardGo, PATIENCE, &ok);
        std::function<bool()> offered = [c] { return c && c->buyWithCoinBtn->gameObject()->ActiveInHierarchy(); };
        co_await bot.WaitUntil(offered, PATIENCE, &ok);
        engine::Ref<engine::GameObject> buy(c ? c->buyWithCoinBtn->gameObject() : nullptr);
        if (ok && buy) co_await bot.Tap(buy, PATIENCE, &ok);
        if (ok && HiltPurchase::IsUsedHilt(skin)) {
            Log("hilt", c ? c->chiselName : "", price, before);
            bot.Screenshot("hilt_bought");
        }
    }
    engine::Ref<engine::GameObject> close(ref ? ref->closeBtn->gameObject() : nullptr);
    if (close) co_await bot.Tap(close, PATIENCE, &ok);
    co_await bot.WaitUntil(hidden, PATIENCE, &ok);
}

}  // namespace

void ShopErrands::Register() {
    // Every other visit from the second on: decorations on odd levels, a hilt skin on even ones.
    HomeErrands::Add("shop", [](PlayerBot& bot, int levelIndex) -> engine::Routine {
        if (levelIndex % 2 == 1) co_await BuyDecoration(bot, levelIndex);
    });
    HomeErrands::Add("hilt_shop", [](PlayerBot& bot, int levelIndex) -> engine::Routine {
        if (levelIndex > 0 && levelIndex % 2 == 0) co_await BuyHilt(bot, levelIndex);
    });
}

}  // namespace spindle::bot
