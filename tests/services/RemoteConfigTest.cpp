#include <gtest/gtest.h>

#include <clocale>

#include "AdsFixture.h"
#include "services/AdNetworkManager.h"

using namespace spindle;

namespace {

class RemoteConfigTest : public spindle::test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Utility::LEVEL_SHOW_RATE_PANEL = 5;
        Utility::REPAIR_LIVE_TIME = 20;
        Utility::BEST_OFFER_CASE = 1;
        Utility::LEADERBOARD_ITEMS_COUNT = 25;
        AdsManager::ShouldShowNativeAd = true;
    }
    // Writes the remote file and lets a fresh analytics component fetch it.
    void Fetch(const std::string& text) {
        std::ofstream(dir / "remote_config.json") << text;
        if (AnalyticsManager* old = AnalyticsManager::Instance()) engine::Destroy(old->gameObject());
        Tick();
        AnalyticsManager::ResetForTests();
        engine::GameObject::Create("Analytics2")->AddComponent<AnalyticsManager>();
        Tick(4);
    }
};

TEST_F(RemoteConfigTest, EveryKeyIsAppliedWhateverTheLocale) {
    // A decimal comma locale must not change how "0.5" reads.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    Fetch(R"({"should_show_native_ad": "false", "tarn_intern_frecequery": "30000.5",
              "tarn_native_ad_frequency": 1000, "tarn_open_ad_frequency": "2000",
              "tarn_collapsible_banner_ad_frequency": "3000",
              "adnet_key_banner": "b1", "adnet_key_result_banner": "b2", "adnet_key_collapsible_banner": "b3",
              "adnet_key_app_open": "o1", "adnet_key_native_ad": "n1", "adnet_key_intern": "i1",
              "adnet_key_reward": "r1", "rating_level": "7", "repair_live_time": 12, "best_offer_case": 2,
              "leader_board_item_count": " 10 "})");
    if (old) std::setlocale(LC_NUMERIC, "C");
    EXPECT_FALSE(AdsManager::ShouldShowNativeAd);
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowInterAdInMillis, 30000.5f);
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowNativeAdInMillis, 1000);
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowOpenAdInMillis, 2000);
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowCollapsibleBannerAdInMillis, 3000);
    AdNetworkManager* net = ads->Network();
    EXPECT_EQ(net->BannerAd()->unitId, "b1");
    EXPECT_EQ(net->MediumBannerAd()->unitId, "b2");
    EXPECT_EQ(net->CollapsibleBannerAd()->unitId, "b3");
    EXPECT_EQ(net->OpenAd()->unitId, "o1");
    EXPECT_EQ(net->NativeAd()->unitId, "n1");
    EXPECT_EQ(net->InterAd()->unitId, "i1");
    EXPECT_EQ(net->RewardAd()->unitId, "r1");
    EXPECT_EQ(Utility::LEVEL_SHOW_RATE_PANEL, 7);
    EXPECT_EQ(Utility::REPAIR_LIVE_TIME, 12);
    EXPECT_EQ(Utility::BEST_OFFER_CASE, 2);
    EXPECT_EQ(Utility::LEADERBOARD_ITEMS_COUNT, 10);
}

TEST_F(RemoteConfigTest, OutOfRangeValuesAreClampedAndBadOnesIgnored) {
    Fetch(R"({"tarn_intern_frecequery": "-5", "tarn_open_ad_frequency": "soon", "adnet_key_intern": "   ",
              "adnet_key_reward": "", "rating_level": "0", "repair_live_time": "-3",
              "leader_board_item_count": "500", "should_show_native_ad": "maybe", "best_offer_case": "2.5"})");
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowInterAdInMillis, 0);
    EXPECT_FLOAT_EQ(AdsManager::TimeToShowOpenAdInMillis, 60000);
    EXPECT_EQ(ads->Network()->InterAd()->unitId, AdUnitIds::INTERSTITIAL);
    EXPECT_EQ(ads->Network()->RewardAd()->unitId, AdUnitIds::REWARDED);
    EXPECT_EQ(Utility::LEVEL_SHOW_RATE_PANEL, 1);
    EXPECT_EQ(Utility::REPAIR_LIVE_TIME, 1);
    EXPECT_EQ(Utility::LEADERBOARD_ITEMS_COUNT, 25);
    EXPECT_TRUE(AdsManager::ShouldShowNativeAd);
    EXPECT_EQ(Utility::BEST_OFFER_CASE, 1);
}

TEST_F(RemoteConfigTest, AMalformedFileKeepsTheDefaultsAndSaysWhy) {
    testing::internal::CaptureStderr();
    Fetch(R"({"rating_level": "7", )");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(Utility::LEVEL_SHOW_RATE_PANEL, 5);
    EXPECT_EQ(ads->Network()->InterAd()->unitId, AdUnitIds::INTERSTITIAL);
}

}  // namespace
