#include <gtest/gtest.h>

#include "data/CoinManger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/ButtonMission.h"
#include "shop/ItemMission.h"
#include "shop/MissionFixture.h"
#include "shop/MissionGallery.h"
#include "shop/MissionPanel.h"

namespace spindle::test {

namespace {

class MissionPanelTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        canvas = engine::UiFactory::CreateCanvas("Home");
        panel = MissionPanel::Build(canvas->transform());
        coinTxt = engine::UiFactory::CreateText(canvas->transform(), "Coins", "", 40, {200, 60});
        coins = engine::UiFactory::CreateObject("Flights", canvas->transform())->AddComponent<CoinManger>();
        panel->coinTxt = coinTxt;
        panel->coinManger = coins;
        badge = MissionGallery::BuildMissionButton(canvas->transform(), 0, 0)
                    ->gameObject()
                    ->GetComponent<ButtonMission>()
                    ->newCompleteMissionImg.Get();
    }
    ItemMission* Row(MissionType type, int i) const {
        engine::GameObject* c =
            (type == MissionType::Daily ? panel->itemDailyMissionContainerObj : panel->itemAchievementContainerObj)
                .Get();
        return c->transform()->GetChild(static_cast<size_t>(i))->gameObject()->GetComponent<ItemMission>();
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->ActiveSelf(); }

    engine::Canvas* canvas = nullptr;
    MissionPanel* panel = nullptr;
    engine::Text* coinTxt = nullptr;
    CoinManger* coins = nullptr;
    engine::GameObject* badge = nullptr;
};

TEST_F(MissionPanelTest, ClaimAllCreditsTheSumOnceWithOneFlightAndOneEarnEvent) {
    StayOnline(301);
    CompleteProducts(5);
    PrefManager::SetCoin(1000);
    PrefManager::SetCoin(700);
    panel->Show(false);
    Tick(2);
    ASSERT_TRUE(panel->IsDailyTabShown());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(Shown(Row(MissionType::Daily, 5)->claimBtn)) << "all quests complete";
    EXPECT_TRUE(panel->completeAllBtn->Interactable());

    const size_t pooled = coins->PooledCoinCount();
    panel->completeAllBtn->onClick.Invoke();
    EXPECT_EQ(PrefManager::Coin(), 700 + 50 + 50 + 50 + 50 + 100 + 250);
    EXPECT_EQ(coinTxt->GetText(), "1250");
    EXPECT_EQ(coins->PooledCoinCount(), pooled - MissionPanel::FLYING_COINS) << "one flight";
    const auto earned = Events("tarn_earn_virtual_currency");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["earn_position"], "complete_all");
    EXPECT_EQ(earned[0]["offer_type"], "daily_quest");
    EXPECT_EQ(earned[0]["offer_value"], 550);
    EXPECT_EQ(earned[0]["earn_value"], 550);
    EXPECT_EQ(Events("tarn_mission").size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Row(MissionType::Daily, i)->claimedObj->ActiveSelf()) << i;
        EXPECT_FALSE(Shown(Row(MissionType::Daily, i)->claimBtn)) << i;
    }
    Tick();
    EXPECT_FALSE(panel->completeAllBtn->Interactable());
    panel->completeAllBtn->onClick.Invoke();  // grey: nothing more
    EXPECT_EQ(PrefManager::Coin(), 1250);

    // The achievement reached along the way keeps the badge up until claimed.
    EXPECT_TRUE(badge->ActiveSelf());
    panel->ActiveAchievementTab();
    Tick();
    ItemMission* over = Row(MissionType::Achievement, 5);  // "Complete 5 products over 74%"
    ASSERT_TRUE(Shown(over->claimBtn));
    over->claimBtn->onClick.Invoke();
    EXPECT_EQ(PrefManager::Coin(), 1750);
    Tick(120);  // the coins land, the row folds away
    EXPECT_FALSE(over->gameObject()->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(Events("tarn_earn_virtual_currency").back()["earn_position"], "claim");
}

TEST_F(MissionPanelTest, OnlineRowTurnsClaimableWhileThePanelIsOpen) {
    panel->Show(false);
    Tick();
    ItemMission* online = Row(MissionType::Daily, 1);
    ItemMission* all = Row(MissionType::Daily, 5);
    EXPECT_TRUE(Shown(online->findBtn));
    StayOnline(301);
    EXPECT_TRUE(Shown(online->claimBtn));
    EXPECT_FALSE(Shown(online->findBtn));
    EXPECT_TRUE(Shown(all->findBtn)) << "three of five";

    int offers = 0;
    MissionManager::ShowOfferAction = [&] { ++offers; };
    Row(MissionType::Daily, 2)->findBtn->onClick.Invoke();  // "Complete 2 products": go
    Tick(60);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(offers, 1) << "after the panel is hidden";
    MissionManager::ShowOfferAction = nullptr;
    EXPECT_EQ(Events("tarn_mission").back()["status"], "do");
}

}  // namespace

}  // namespace spindle::test
