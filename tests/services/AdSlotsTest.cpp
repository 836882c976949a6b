#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/app/AppLifecycle.h"
#include "services/AdNetworkManager.h"

using namespace spindle;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

class AdSlotsTest : public spindle::test::AdsTest {};

// A full-screen advert that fails to show still lets its caller go on, once.
TEST_F(AdSlotsTest, FailedShowCallsTheClosedCallbackOnce) {
    StartNetwork();
    Configure([](platform::AdSettings& s) { s.showFail = 1; });
    ads->RequestInterAd();
    ads->RequestOpenAd();
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterAd() && ads->CanShowOpenAd(); }));
    int interClosed = 0, openClosed = 0;
    ads->ShowInterAd(nullptr, [&] { ++interClosed; });
    EXPECT_TRUE(AdsManager::IsShowingFullscreenAd);
    ASSERT_TRUE(TickUntil([&] { return interClosed == 1; }));
    EXPECT_FALSE(AdsManager::IsShowingFullscreenAd);
    ads->ShowOpenAd([&] { ++openClosed; });
    ASSERT_TRUE(TickUntil([&] { return openClosed == 1; }));
    Tick(30);
    EXPECT_EQ(interClosed, 1);
    EXPECT_EQ(openClosed, 1);
    // Each slot loads the next one straight away.
    EXPECT_GE(AdNetwork::Get().LoadCount(AdFormat::Interstitial), 2);
    EXPECT_GE(AdNetwork::Get().LoadCount(AdFormat::AppOpen), 2);
}

TEST_F(AdSlotsTest, FailedLoadIsLoggedWithItsUnitAndRetriedOnlyAfterTenSeconds) {
    StartNetwork();
    Configure([](platform::AdSettings& s) { s.fill = 0; });
    ads->RequestInterAd();
    ASSERT_TRUE(TickUntil([&] { return !Events("ads_load_fail").empty(); }))
        << AdNetwork::Get().LoadCount(AdFormat::Interstitial) << " loads, " << Events().size() << " events, analytics "
        << AnalyticsManager::IsSdkInitSuccess();
    const auto fail = Events("ads_load_fail").back()["params"];
    EXPECT_EQ(fail["ad_format"], "interstitial");
    EXPECT_EQ(fail["ad_key"], AdUnitIds::INTERSTITIAL);
    EXPECT_EQ(fail["ad_platform"], AdNetwork::PlatformName());
    Tick(5 * 60);
    ads->RequestInterAd();  // 5 s later: refused
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::Interstitial), 1);
    Tick(6 * 60);
    Configure([](platform::AdSettings& s) { s.fill = 1; });
    ads->RequestInterAd();  // 11 s later: a new load
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::Interstitial), 2);
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterAd(); }));
}

TEST_F(AdSlotsTest, RewardPaysOnlyWhenEarnedAndRevenueCarriesTheUnit) {
    AdNetwork::Get().SetPresenter(&presenter);
    StartNetwork();
    for (const bool watched : {true, false}) {
        ASSERT_TRUE(TickUntil([&] { return ads->CanShowRewardAd(); }));
        int earned = 0, closed = 0;
        ads->ShowRewardAd(
            nullptr, [&] { ++earned; }, [&] { ++closed; });
        ASSERT_EQ(presenter.pending.size(), 1u);
        presenter.CloseAll(watched);
        ASSERT_TRUE(TickUntil([&] { return closed == 1; }));
        Tick(5);
        EXPECT_EQ(earned, watched ? 1 : 0) << "watched " << watched;
    }
    const auto paid = Events("ad_revenue_sdk");
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid.back()["params"]["ad_unit_name"], AdUnitIds::REWARDED);
    EXPECT_EQ(paid.back()["params"]["ad_format"], "rewarded_video");
}

TEST_F(AdSlotsTest, ReturningToTheGameShowsAnAppOpenAdvertOnlyAfterARealTripAway) {
    AdNetwork::Get().SetPresenter(&presenter);
    StartNetwork();
    ads->RequestOpenAd();
    ASSERT_TRUE(TickUntil([&] { return ads->Network()->OpenAd()->CanShow(); }));
    // Back from a rewarded advert (or a banner click): nothing.
    AdsManager::IsShowingFullscreenAd = true;
    engine::AppLifecycle::NotifyPause(true);
    engine::AppLifecycle::NotifyPause(false);
    EXPECT_TRUE(presenter.pending.empty());
    EXPECT_FALSE(AdsManager::IsShowingFullscreenAd);
    // A window that lost focus for a moment: nothing; for a while: the advert.
    engine::AppLifecycle::NotifyFocus(false);
    Tick(60);
    engine::AppLifecycle::NotifyFocus(true);
    EXPECT_TRUE(presenter.pending.empty());
    engine::AppLifecycle::NotifyFocus(false);
    Tick(4 * 60);
    engine::AppLifecycle::NotifyFocus(true);
    ASSERT_EQ(presenter.pending.size(), 1u);
    EXPECT_EQ(presenter.formats.back(), AdFormat::AppOpen);
    // A second return while it is up stacks nothing.
    engine::AppLifecycle::NotifyPause(true);
    engine::AppLifecycle::NotifyPause(false);
    EXPECT_EQ(presenter.pending.size(), 1u);
    presenter.CloseAll(false);
    Tick(3);
    // Within the app-open interval the next return shows nothing.
    ASSERT_TRUE(TickUntil([&] { return ads->Network()->OpenAd()->CanShow(); }));
    engine::AppLifecycle::NotifyPause(true);
    engine::AppLifecycle::NotifyPause(false);
    EXPECT_TRUE(presenter.pending.empty());
}

TEST_F(AdSlotsTest, BannersLoadOnceAndTheCollapsibleOneGivesWayToTheBanner) {
    StartNetwork();
    ads->RequestBannerAd();
    ASSERT_TRUE(TickUntil([&] { return ads->Network()->BannerAd()->CanShow(); }));
    ads->RequestBannerAd();  // loaded: a second request does nothing
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::Banner), 1);
    EXPECT_FALSE(ads->IsBannerAdShowing());
    ads->RequestCollapsibleBannerAd();
    ASSERT_TRUE(TickUntil([&] { return ads->Network()->CollapsibleBannerAd()->CanShow(); }));
    ads->RequestCollapsibleBannerAd();  // within 60 s: no second load
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::CollapsibleBanner), 1);
    ads->ShowCollapsibleBannerAd();
    auto view = ads->Network()->CollapsibleBannerAd()->View();
    ASSERT_TRUE(view->Snapshot().expanded);
    view->CloseExpanded();
    ASSERT_TRUE(TickUntil([&] { return ads->IsBannerAdShowing(); }));
    EXPECT_FALSE(ads->IsCollapsibleBannerAdShowing());
    EXPECT_TRUE(ads->Network()->BannerAd()->View()->Snapshot().visible);
    EXPECT_FALSE(view->Snapshot().visible);
}

TEST_F(AdSlotsTest, NativeAdvertNeverShownBlocksTheNextLoad) {
    StartNetwork();
    int loaded = 0;
    const auto token = NativeAdSlot::NativeAdLoaded().Add([&] { ++loaded; });
    ads->RequestNativeAd();
    ASSERT_TRUE(TickUntil([&] { return loaded == 1; }));
    EXPECT_TRUE(ads->CanShowNativeAd());
    AdsManager::TimeToShowNativeAdInMillis = 0;
    ads->RequestNativeAd();  // the held one was never shown
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::Native), 1);
    ads->ShowNativeAd(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ads->RequestNativeAd();
    EXPECT_EQ(AdNetwork::Get().LoadCount(AdFormat::Native), 2);
    NativeAdSlot::NativeAdLoaded().Remove(token);
}

TEST_F(AdSlotsTest, TestUnitIdsWhenAskedOrWhenTheUnitIsBlank) {
    AdSlot* inter = ads->Network()->InterAd();
    EXPECT_EQ(inter->UnitIdInUse(), AdUnitIds::INTERSTITIAL);
    inter->unitId = "  ";
    EXPECT_EQ(inter->UnitIdInUse(), AdUnitIds::TEST_INTERSTITIAL);
    inter->unitId = AdUnitIds::INTERSTITIAL;
    ads->shouldUseKeyTest = true;
    EXPECT_EQ(inter->UnitIdInUse(), AdUnitIds::TEST_INTERSTITIAL);
}

}  // namespace
