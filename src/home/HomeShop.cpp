#include "home/HomeShop.h"

#include "data/CoinManger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "home/HomeScene.h"
#include "home/HomeUiController.h"
#include "shop/ComboManager.h"
#include "shop/HiltShopPanel.h"
#include "shop/HomeTutorials.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopScreens.h"
#include "ui/TutorialPanel.h"

namespace spindle {

namespace {

engine::Transform* Of(const engine::Ref<engine::Button>& b) { return b ? b->transform() : nullptr; }

void Plug(const HomeScene::Parts& p) {
    HomeUiController* home = p.home;
    ShopScreensParts s = ShopScreens::Build(p.canvas);
    home->shopPanel = s.shop;
    home->hiltShopPanel = s.hiltShop;
    home->purchaseConfirmationPanel = s.confirmation;
    home->claimItemShopConfirmationPanel = s.claim;
    home->notEnoughCoinPanel = s.notEnoughCoin;

    engine::Ref<HomeUiController> ref(home);
    auto showOffer = [ref] {
        if (ref) ref->ShowOffer();
    };
    s.shop->coinManger = home->CoinManager();
    s.shop->txtCoin = home->CoinTxt();
    s.shop->rankSprites = home->RankSprites();
    s.shop->showOffer = showOffer;
    s.shop->closeShop = [ref] {
        if (ref) ref->CloseShop();
    };
    s.shop->showTutorials = [ref] {
        if (ref) ref->ShowTutorials();
    };
    s.hiltShop->coinTxt = home->CoinTxt();
    s.hiltShop->showOffer = showOffer;
    s.notEnoughCoin->txtCoin = home->CoinTxt();

    HomeTutorials* tutorials = HomeTutorials::Build(engine::GameObject::Create("HomeTutorials", p.canvas->Parent()),
                                                    Of(home->shopBtn), Of(home->hiltShopBtn), Of(home->missionBtn));
    engine::Ref<HomeTutorials> t(tutorials);
    home->showTutorials = [t] {
        if (t) t->ShowTutorials();
    };
    s.hiltShop->showMissionTutorial = [t] {
        if (t) t->ShowMissionTutorial();
    };
    home->hideShopTutorialPointer = [t] {
        if (t) HomeTutorials::HidePointer(t->shopBtnTutorial.Get());
    };
    home->hideHiltTutorialPointer = [t] {
        if (t) HomeTutorials::HidePointer(t->hiltShopBtnTutorial.Get());
    };
    home->hideMissionTutorialPointer = [t] {
        if (t) HomeTutorials::HidePointer(t->missionBtnTutorial.Get());
    };
}

}  // namespace

void HomeShop::Register() {
    ShopPurchase::IsItemInComboList = [](ItemShopType type, int index) {
        return ComboManager::IsItemInComboList(type, index);
    };
    ShopPurchase::DoNotUseCombo = [] { ComboManager::DoNotUseCombo(); };
    HomeScene::AddExtension("shop", Plug);
}

}  // namespace spindle
