#include "home/ProgressionGallery.h"

#include <string>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/CollectionPanel.h"
#include "home/DailyRewardPanel.h"
#include "home/ItemCollectionSell.h"
#include "engine/render/Camera.h"
#include "home/RankPanels.h"
#include "home/RankRewardRules.h"
#include "home/TipPanel.h"
#include "play/ResultsWidgets.h"
#include "services/AdsManager.h"
#include "ui/AudioManager.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"

namespace spindle {

using engine::UiFactory;
namespace W = ResultsWidgets;

namespace {

class ProgressionTour : public engine::Component {
public:
    engine::Ref<TipPanel> tip;
    engine::Ref<DailyRewardPanel> daily;
    engine::Ref<RankRewardPanel> rankRewards;
    engine::Ref<RankUpPanel> rankUp;
    engine::Ref<engine::Text> balance;

    void Start() override { StartRoutine(Tour(), "Tour"); }

private:
    engine::Routine Tour() {
        PrefManager::SetCoin(1250);
        PrefManager::SetCoinTip(990);
        if (balance) balance->SetText(std::to_string(PrefManager::Coin()));
        tip->Show(true);
        co_await engine::Seconds(2.0f);
        tip->Hide(false);
        PrefManager::SetCoinTip(1000);
        tip->Show(true);
        co_await engine::Seconds(1.5f);
        // As if the advert had been watched to the end.
        tip->StartPayout();
        co_await engine::Seconds(4.0f);
        tip->Hide(false);
        PrefManager::SetCurDayReceivedDailyReward(3);
        daily->Show(true);
        co_await engine::Seconds(2.5f);
        daily->Hide(false);
        PrefManager::SetCurrentLevel(31);  // 30 products: rank 3, rows 0 to 2 claimable
        RankRewardRules::Claim(1);
        rankRewards->Show(true);
        co_await engine::Seconds(2.5f);
        rankRewards->Hide(false);
        rankUp->Show(true);
    }
};

class CollectionTour : public engine::Component {
public:
    engine::Ref<CollectionPanel> collection;
    void Start() override { StartRoutine(Tour(), "Tour"); }

private:
    engine::Routine Tour() {
        collection->EnableCollection(true);
        co_await engine::Seconds(1.5f);
        // The first piece of the shelf on screen: its sell and export buttons, then an export.
        ItemCollectionSell* shown = nullptr;
        const int first = collection->curShelfIndex * ItemCollectionSell::ITEMS_COUNT_PER_SHELF;
        for (int place = first; place < first + ItemCollectionSell::ITEMS_COUNT_PER_SHELF && !shown; ++place)
            if (ItemCollectionSell* sell = collection->SellAt(place); sell && collection->IsPieceShown(place))
                shown = sell;
        if (shown && shown->showBtn) shown->showBtn->onClick.Invoke();
        co_await engine::Seconds(1.5f);
        if (shown && shown->exportBtn) shown->exportBtn->onClick.Invoke();
        co_await engine::Seconds(3.0f);
        if (shown && shown->showBtn) shown->showBtn->onClick.Invoke();
        collection->SwipeToNext();
    }
};

engine::Text* CoinBar(engine::Transform* canvas) {
    engine::Image* bar = UiFactory::CreateImage(canvas, "CoinBar", "coin_bar", {380, 110});
    UiFactory::Rect(bar)->Place({1, 1}, {-30, -40}, {380, 110});
    engine::Text* balance = W::Title(bar->transform(), std::to_string(PrefManager::Coin()), 56, {240, 100});
    UiFactory::Rect(balance)->Place({1, 0.5f}, {-30, 0}, {240, 100});
    return balance;
}

CoinManger* Flights(engine::Transform* canvas) {
    engine::GameObject* flights = W::Layer(canvas, "CoinFlights");
    auto* coins = flights->AddComponent<CoinManger>();
    coins->maxCoin = 10;
    coins->animateCoinTemplate = CoinManger::ImageCoinTemplate("icon_coin", {110, 110});
    return coins;
}

}  // namespace

void ProgressionGallery::BuildCollection() {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    engine::GameObject* world = engine::GameObject::Create("World");
    engine::Canvas* canvas = UiFactory::CreateCanvas("CollectionGalleryCanvas");
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    if (!SharedUIManager::Instance()) SharedPanels::Build();
    engine::Text* balance = CoinBar(canvas->transform());
    CoinManger* coins = Flights(canvas->transform());
    auto* tour = engine::GameObject::Create("CollectionTour")->AddComponent<CollectionTour>();
    tour->collection = CollectionPanel::Build(world->transform(), canvas->transform(), coins, balance);
}

void ProgressionGallery::Build() {
    engine::Canvas* canvas = UiFactory::CreateCanvas("ProgressionGalleryCanvas");
    engine::Image* bg =
        UiFactory::CreateImage(canvas->transform(), "Backdrop", "home/home_bg", {0, 0}, engine::Color::White(), 0);
    bg->SetType(engine::ImageType::Simple);
    UiFactory::Rect(bg)->Stretch();
    bg->SetRaycastTarget(false);
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    if (!SharedUIManager::Instance()) SharedPanels::Build();

    engine::Image* bar = UiFactory::CreateImage(canvas->transform(), "CoinBar", "coin_bar", {380, 110});
    UiFactory::Rect(bar)->Place({1, 1}, {-30, -40}, {380, 110});
    engine::Text* balance = W::Title(bar->transform(), "0", 56, {240, 100});
    UiFactory::Rect(balance)->Place({1, 0.5f}, {-30, 0}, {240, 100});

    engine::GameObject* panels = W::Layer(canvas->transform(), "Panels");
    engine::GameObject* flights = W::Layer(canvas->transform(), "CoinFlights");
    auto* coins = flights->AddComponent<CoinManger>();
    coins->maxCoin = 10;
    coins->animateCoinTemplate = CoinManger::ImageCoinTemplate("icon_coin", {110, 110});

    auto* tour = engine::GameObject::Create("ProgressionTour")->AddComponent<ProgressionTour>();
    tour->tip = TipPanel::Build(panels->transform(), coins, balance);
    tour->daily = DailyRewardPanel::Build(panels->transform(), coins, balance);
    tour->rankRewards = RankRewardPanel::Build(panels->transform());
    tour->rankUp = RankUpPanel::Build(panels->transform());
    tour->balance = balance;
}

}  // namespace spindle
