#include <gtest/gtest.h>

#include <vector>

#include "shop/MissionCompleteProduct.h"
#include "shop/MissionFixture.h"
#include "shop/MissionSpendCoin.h"

namespace spindle::test {

namespace {

TEST_F(MissionTest, NewInstallHasTheLoginQuestClaimableAndCountsTheStart) {
    Mission& login = Daily("Log in to the game");
    EXPECT_TRUE(MissionManager::IsClaimable(login));
    EXPECT_TRUE(manager->HasCompleteMission());
    EXPECT_TRUE(manager->IsFirstLoginInDay());
    EXPECT_EQ(manager->KeyLoginTimesCountInDay(), "key_login_times_count_in_day_0");
    EXPECT_EQ(manager->Claim(login), 50);
    EXPECT_EQ(PrefManager::Coin(), 50);
    EXPECT_TRUE(login.IsRewardReceived());
    EXPECT_EQ(manager->Claim(login), 0) << "a daily quest pays once a day";
    EXPECT_FALSE(manager->HasCompleteMission());

    Restart();
    EXPECT_EQ(manager->LoginTimesCountInDay(), 2);
    EXPECT_FALSE(manager->IsFirstLoginInDay());
    EXPECT_TRUE(Daily("Log in to the game").IsRewardReceived());
}

TEST_F(MissionTest, CompleteAllFollowsTheOtherQuestsAndClaimAllTakesItInTheSamePass) {
    Mission& all = Daily("Complete all Daily Quests");
    StayOnline(300);
    CompleteProducts(2);
    PrefManager::SetCoin(1000);
    PrefManager::SetCoin(700);  // spends 300
    ASSERT_GT(PrefManager::Coin(), 0);
    for (const char* text : {"Log in to the game", "5 minutes online", "Complete 2 products", "Spend 300 coins"})
        EXPECT_GT(manager->Claim(Daily(text)), 0) << text;
    EXPECT_FLOAT_EQ(all.GetProgress(), 0.8f);
    EXPECT_FALSE(all.IsComplete());

    CompleteProducts(3);  // "Complete 5 products" now at 5
    EXPECT_FLOAT_EQ(all.GetProgress(), 1.0f);
    const int before = PrefManager::Coin();
    int spendReports = 0;
    const auto token = PrefManager::CoinSpent.Add([&](int) { ++spendReports; });
    std::vector<int> claimed;
    EXPECT_EQ(manager->ClaimAll(MissionType::Daily, &claimed), 100 + 250);
    PrefManager::CoinSpent.Remove(token);
    EXPECT_EQ(claimed, (std::vector<int>{4, 5}));
    EXPECT_EQ(PrefManager::Coin(), before + 350);
    EXPECT_EQ(spendReports, 0);
    EXPECT_TRUE(all.IsRewardReceived());
    EXPECT_EQ(manager->ClaimAll(MissionType::Daily), 0);
}

TEST_F(MissionTest, ClaimingADailyProductQuestEmptiesOnlyItsOwnCounter) {
    auto& two = static_cast<MissionCompleteProduct&>(Daily("Complete 2 products"));
    auto& five = static_cast<MissionCompleteProduct&>(Daily("Complete 5 products"));
    CompleteProducts(3);
    EXPECT_EQ(manager->Claim(two), 50);
    EXPECT_EQ(two.Count(), 0);
    EXPECT_EQ(five.Count(), 3);
    EXPECT_FLOAT_EQ(five.GetProgress(), 0.6f);
    EXPECT_FLOAT_EQ(two.GetProgress(), 1.0f) << "claimed reads complete";
    EXPECT_EQ(PrefManager::GetInt("key_complete_products_count_in_day_2"), 0);
    EXPECT_EQ(PrefManager::GetInt("key_complete_products_count_in_day_5"), 3);
}

TEST_F(MissionTest, AccuracyGoalCountsAtOrAboveIt) {
    auto& over = static_cast<MissionCompleteProduct&>(Achievement("Complete 5 products over 74%"));
    auto& any = static_cast<MissionCompleteProduct&>(Achievement("Complete 15 products"));
    struct Case {
        int percent;
        int overCount;
    };
    const Case cases[] = {{73, 0}, {74, 1}, {75, 2}, {0, 2}, {100, 3}};
    int products = 0;
    for (const Case& c : cases) {
        CompleteProducts(1, c.percent);
        ++products;
        EXPECT_EQ(over.Count(), c.overCount) << c.percent;
        EXPECT_EQ(any.Count(), products) << c.percent;
    }
    EXPECT_EQ(PrefManager::GetInt("key_complete_products_with_complete_level_count_5_74"), 3);
}

TEST_F(MissionTest, SpendingCountsOnceTowardTheTotal) {
    // A catalogue with two daily spend quests: the total still grows once.
    std::string error;
    auto catalogue = MissionCatalogue::Parse(R"({
      "daily": [
        {"kind": "MissionSpendCoin", "description": "Spend 300 coins", "coins": 300, "reward": 50},
        {"kind": "MissionSpendCoin", "description": "Spend 100 coins", "coins": 100, "reward": 20}],
      "achievements": [
        {"kind": "MissionSpendCoin", "description": "Spend 1000 coins", "coins": 1000, "reward": 500}]})",
                                             &error);
    ASSERT_TRUE(catalogue) << error;
    manager->Build(*catalogue);
    PrefManager::SetCoin(500);
    PrefManager::SetCoin(380);
    EXPECT_EQ(PrefManager::TotalCoinSpent(), 120);
    for (const auto& m : manager->DailyMissions())
        EXPECT_EQ(static_cast<MissionSpendCoin&>(*m).Spent(), 120) << m->Description();
    EXPECT_EQ(static_cast<MissionSpendCoin&>(*manager->AchievementMissions()[0]).Spent(), 120);
    EXPECT_FLOAT_EQ(manager->DailyMissions()[1]->GetProgress(), 1.0f);

    PrefManager::SetCoin(900);  // raising the balance spends nothing
    EXPECT_EQ(PrefManager::TotalCoinSpent(), 120);
    EXPECT_EQ(manager->Claim(*manager->DailyMissions()[1]), 20);
    EXPECT_EQ(PrefManager::TotalCoinSpent(), 120) << "a reward is not spending";
    EXPECT_EQ(static_cast<MissionSpendCoin&>(*manager->DailyMissions()[0]).Spent(), 120);
}

TEST_F(MissionTest, OnlineGoalReachedStaysCompleteAfterARestartTheSameDay) {
    Mission& five = Daily("5 minutes online");
    StayOnline(150);
    EXPECT_NEAR(five.GetProgress(), 0.5f, 0.01f);
    StayOnline(151);
    EXPECT_TRUE(five.IsComplete());
    EXPECT_TRUE(PrefManager::GetBool("key_is_complete_mission_online_in_day_300", false));

    Restart();
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 0.0f, 0.1f);
    EXPECT_TRUE(Daily("5 minutes online").IsComplete());
    EXPECT_LT(Achievement("One Hour of gaming").GetProgress(), 0.01f) << "the hour starts again with the run";
}

TEST_F(MissionTest, ClaimedAchievementsStayClaimedAndCannotBeUnclaimed) {
    PrefManager::SetProductsBoughtInShopCount(4);
    Mission& buy = Achievement("Buy 5 products in the shop");
    EXPECT_FLOAT_EQ(buy.GetProgress(), 0.8f);
    MissionManager::CountShopPurchase();
    EXPECT_EQ(PrefManager::ProductsBoughtInShopCount(), 5);
    EXPECT_EQ(manager->Claim(buy), 500);
    buy.SetIsRewardReceived(false);
    EXPECT_TRUE(buy.IsRewardReceived());
    EXPECT_TRUE(PrefManager::GetBool("key_is_received_reward_mission_buy_products_in_shop_5", false));

    PrefManager::SetLoginContinuousDaysCount(5);
    Mission& login5 = Achievement("Login 5 days");
    EXPECT_TRUE(login5.IsComplete());
    manager->SaveAllStates();
    PrefManager::SetLoginContinuousDaysCount(1);  // a gap after the streak was reached
    EXPECT_TRUE(login5.IsComplete());
    EXPECT_FLOAT_EQ(Achievement("Login 8 days").GetProgress(), 1.0f / 8.0f);
}

using Product = MissionCompleteProduct;
using Spend = MissionSpendCoin;

TEST_F(MissionTest, DayCountersLastTheDayAcrossStartsAndResetOnTheNextDay) {
    PrefManager::SetDate(PrefManager::KEY_FIRST_LOGIN_DATE, DAY_1);
    CompleteProducts(1);
    PrefManager::SetCoin(500);
    PrefManager::SetCoin(400);
    EXPECT_EQ(manager->Claim(Daily("Log in to the game")), 50);

    Restart();  // the same day
    EXPECT_EQ(manager->LoginTimesCountInDay(), 2);
    EXPECT_EQ(static_cast<Product&>(Daily("Complete 2 products")).Count(), 1);
    EXPECT_EQ(static_cast<Spend&>(Daily("Spend 300 coins")).Spent(), 100);
    EXPECT_TRUE(Daily("Log in to the game").IsRewardReceived());

    DateTime::SetToday(DAY_1.AddDays(1));
    Restart();  // the first start of the next day
    EXPECT_TRUE(manager->IsFirstLoginInDay());
    EXPECT_EQ(manager->KeyLoginTimesCountInDay(), "key_login_times_count_in_day_1");
    EXPECT_EQ(static_cast<Product&>(Daily("Complete 2 products")).Count(), 0);
    EXPECT_EQ(PrefManager::GetInt("key_complete_products_count_in_day_2", -1), 0);
    EXPECT_EQ(static_cast<Spend&>(Daily("Spend 300 coins")).Spent(), 0);
    EXPECT_EQ(PrefManager::TotalCoinSpent(), 100) << "the all-time total stays";
    EXPECT_TRUE(MissionManager::IsClaimable(Daily("Log in to the game")));
}

TEST_F(MissionTest, AGameLeftRunningAcrossMidnightStartsTheNewDayFromZero) {
    PrefManager::SetDate(PrefManager::KEY_FIRST_LOGIN_DATE, DAY_1);
    CompleteProducts(1);
    StayOnline(301);
    ASSERT_TRUE(Daily("5 minutes online").IsComplete());
    EXPECT_EQ(manager->Claim(Daily("Log in to the game")), 50);

    DateTime::SetToday(DAY_1.AddDays(1));  // midnight passes, the game goes on
    StayOnline(2);
    auto& two = static_cast<Product&>(Daily("Complete 2 products"));
    EXPECT_EQ(two.Count(), 0) << "yesterday's product is not paid today";
    EXPECT_LT(Daily("5 minutes online").GetProgress(), 0.02f) << "yesterday's time is not paid today";
    EXPECT_TRUE(MissionManager::IsClaimable(Daily("Log in to the game")));
    CompleteProducts(2);
    EXPECT_EQ(two.Count(), 2);
    EXPECT_FLOAT_EQ(Achievement("Complete 15 products").GetProgress(), 3.0f / 15.0f);

    Restart();  // the first start of the new day keeps what was counted today
    EXPECT_TRUE(manager->IsFirstLoginInDay());
    EXPECT_EQ(static_cast<Product&>(Daily("Complete 2 products")).Count(), 2);
    EXPECT_TRUE(Daily("Complete 2 products").IsComplete());
}

}  // namespace

}  // namespace spindle::test
