#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/MissionCatalogue.h"
#include "shop/MissionCompleteProduct.h"
#include "shop/MissionFixture.h"
#include "shop/MissionLoginContinuous.h"
#include "shop/MissionOnline.h"
#include "shop/MissionSpendCoin.h"
#include "shop/MissionBuyProductInShop.h"

namespace spindle::test {

namespace {

struct Row {
    const char* kind;
    const char* description;
    std::vector<int> goal;  // in the order the kind's constructor takes them
    int reward;
    MissionSpec::Go go;
};

using Go = MissionSpec::Go;

const std::vector<Row> DAILY = {
    {"MissionFirstLoginInDay", "Log in to the game", {}, 50, Go::None},
    {"MissionOnline", "5 minutes online", {300}, 50, Go::None},
    {"MissionCompleteProduct", "Complete 2 products", {2, 0}, 50, Go::Offers},
    {"MissionSpendCoin", "Spend 300 coins", {300}, 50, Go::Shop},
    {"MissionCompleteProduct", "Complete 5 products", {5, 0}, 100, Go::Offers},
    {"MissionCompleteAllDailyTask", "Complete all Daily Quests", {}, 250, Go::None},
};

const std::vector<Row> ACHIEVEMENTS = {
    {"MissionCompleteProduct", "Complete 15 products", {15, 0}, 500, Go::Offers},
    {"MissionSpendCoin", "Spend 1000 coins", {1000}, 500, Go::Shop},
    {"MissionOnline", "One Hour of gaming", {3600}, 500, Go::None},
    {"MissionLoginContinuous", "Login 5 days", {5}, 500, Go::None},
    {"MissionBuyProductInShop", "Buy 5 products in the shop", {5}, 500, Go::Shop},
    {"MissionCompleteProduct", "Complete 5 products over 74%", {5, 74}, 500, Go::Offers},
    {"MissionCompleteProduct", "Complete 25 products", {25, 0}, 700, Go::Offers},
    {"MissionSpendCoin", "Spend 2000 coins", {2000}, 700, Go::Shop},
    {"MissionOnline", "Two Hour of gaming", {7200}, 700, Go::None},
    {"MissionLoginContinuous", "Login 8 days", {8}, 700, Go::None},
    {"MissionBuyProductInShop", "Buy 10 products in the shop", {10}, 700, Go::Shop},
    {"MissionCompleteProduct", "Complete 10 products over 74%", {10, 74}, 700, Go::Offers},
    {"MissionCompleteProduct", "Complete 35 products", {35, 0}, 1000, Go::Offers},
    {"MissionSpendCoin", "Spend 3000 coins", {3000}, 1000, Go::Shop},
    {"MissionOnline", "Three Hour of gaming", {10800}, 1000, Go::None},
    {"MissionLoginContinuous", "Login 10 days", {10}, 1000, Go::None},
    {"MissionBuyProductInShop", "Buy 15 products in the shop", {15}, 1000, Go::Shop},
    {"MissionCompleteProduct", "Complete 15 products over 74%", {15, 74}, 1000, Go::Offers},
    {"MissionCompleteProduct", "Complete 45 products", {45, 0}, 1500, Go::Offers},
    {"MissionSpendCoin", "Spend 4000 coins", {4000}, 1500, Go::Shop},
    {"MissionOnline", "Five Hour of gaming", {18000}, 1500, Go::None},
    {"MissionLoginContinuous", "Login 12 days", {12}, 1500, Go::None},
    {"MissionBuyProductInShop", "Buy 20 products in the shop", {20}, 1500, Go::Shop},
    {"MissionCompleteProduct", "Complete 25 products over 74%", {25, 74}, 1500, Go::Offers},
    {"MissionCompleteProduct", "Complete 55 products", {55, 0}, 2000, Go::Offers},
    {"MissionSpendCoin", "Spend 5000 coins", {5000}, 2000, Go::Shop},
    {"MissionOnline", "Eight Hour of gaming", {28800}, 2000, Go::None},
    {"MissionLoginContinuous", "Login 15 days", {15}, 2000, Go::None},
    {"MissionBuyProductInShop", "Buy 25 products in the shop", {25}, 2000, Go::Shop},
    {"MissionCompleteProduct", "Complete 35 products over 74%", {35, 74}, 2000, Go::Offers},
};

std::vector<int> GoalOf(const MissionSpec& s) {
    if (s.kind == "MissionOnline") return {static_cast<int>(s.seconds)};
    if (s.kind == "MissionCompleteProduct") return {s.products, s.percent};
    if (s.kind == "MissionSpendCoin") return {s.coins};
    if (s.kind == "MissionLoginContinuous") return {s.days};
    if (s.kind == "MissionBuyProductInShop") return {s.products};
    return {};
}

void ExpectList(const std::vector<MissionSpec>& got, const std::vector<Row>& want, MissionType type) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].description);
        EXPECT_EQ(got[i].type, type);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].description, want[i].description);
        EXPECT_EQ(GoalOf(got[i]), want[i].goal);
        EXPECT_EQ(got[i].rewardCoin, want[i].reward);
        EXPECT_EQ(got[i].go, want[i].go);
    }
}

TEST(MissionCatalogue, ShippedCatalogueIsTheGamesList) {
    const auto& c = MissionCatalogue::Default();
    ASSERT_TRUE(c);
    ExpectList(c->daily, DAILY, MissionType::Daily);
    ExpectList(c->achievements, ACHIEVEMENTS, MissionType::Achievement);
}

TEST(MissionCatalogue, RejectsWhatWouldBreakTheMissions) {
    const std::string ok = R"({"kind": "MissionFirstLoginInDay", "description": "Log in", "reward": 50})";
    const std::string ach =
        R"("achievements": [{"kind": "MissionLoginContinuous", "description": "L", "days": 5, "reward": 5}])";
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"not json", "syntax"},
        {R"({"daily": [)" + ok + "]}", "no achievements"},
        {R"({"daily": [{"kind": "MissionFly", "description": "x", "reward": 5}], )" + ach + "}", "unknown kind"},
        {R"({"daily": [{"kind": "MissionLoginContinuous", "description": "x", "days": 2, "reward": 5}], )" + ach + "}",
         "achievement kind in the daily list"},
        {R"({"daily": [{"kind": "MissionCompleteAllDailyTask", "description": "All", "reward": 5}, )" + ok + "], " +
             ach + "}",
         "complete-all not last"},
        {R"({"daily": [{"kind": "MissionOnline", "description": "x", "reward": 5}], )" + ach + "}", "missing goal"},
        {R"({"daily": [{"kind": "MissionOnline", "description": "x", "seconds": 0, "reward": 5}], )" + ach + "}",
         "zero goal"},
        {R"({"daily": [{"kind": "MissionCompleteProduct", "description": "x", "products": 2, "percent": 101, "reward": 5}], )" +
             ach + "}",
         "percent above 100"},
        {R"({"daily": [{"kind": "MissionFirstLoginInDay", "description": "x", "reward": -5}], )" + ach + "}",
         "negative reward"},
        {R"({"daily": [{"kind": "MissionFirstLoginInDay", "description": ")" + std::string(65, 'x') +
             R"(", "reward": 5}], )" + ach + "}",
         "description too long"},
        {R"({"daily": [)" + ok + ", " + ok + "], " + ach + "}", "same kind and goal twice"},
        {R"({"daily": [)" + ok + R"(], "achievements": [], "pad": ")" + std::string(70000, ' ') + "\"}", "too large"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MissionCatalogue::Parse(c.text, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    std::string error;
    EXPECT_TRUE(MissionCatalogue::Parse(R"({"daily": [)" + ok + "], " + ach + "}", &error)) << error;
}

// Every key the missions build, written out in full.
TEST_F(MissionTest, MissionsStoreUnderTheirKeys) {
    StayOnline(301);
    CompleteProducts(1, 80);
    PrefManager::SetCoin(400);
    PrefManager::SetCoin(100);
    for (const auto* list : {&manager->DailyMissions(), &manager->AchievementMissions()})
        for (const auto& m : *list) m->SetIsRewardReceived(true);
    PrefManager::SetLoginContinuousDaysCount(20);
    manager->SaveAllStates();
    const char* keys[] = {
        "key_login_times_count_in_day_0",
        "key_received_reward_mission_login_in_day_date",
        "key_received_reward_mission_online_in_day_date_300",
        "key_is_complete_mission_online_in_day_300",
        "key_is_received_reward_mission_online_3600",
        "key_received_reward_mission_complete_products_in_day_date_2",
        "key_complete_products_count_in_day_5",
        "key_is_received_reward_mission_complete_products_5_74",
        "key_complete_products_with_complete_level_count_15_0",
        "key_received_reward_mission_spend_coin_in_day_date_300",
        "key_is_received_reward_mission_spend_coin_5000",
        "key_total_coin_spent_in_day_300",
        "key_is_received_reward_mission_login_continuous_15",
        "key_is_complete_mission_login_continuous_15",
        "key_is_received_reward_mission_buy_products_in_shop_25",
        "key_received_reward_mission_complete_all_task_in_day_date",
    };
    for (const char* key : keys) EXPECT_TRUE(PrefManager::HasKey(key)) << key;
    EXPECT_FALSE(PrefManager::HasKey("key_is_complete_mission_online_achievement_3600")) << "an hour has not passed";
    EXPECT_EQ(PrefManager::GetString("key_received_reward_mission_login_in_day_date").substr(10), " 00:00:00");
}

}  // namespace

}  // namespace spindle::test
