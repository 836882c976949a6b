#include <chrono>
#include <filesystem>
#include <thread>

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdOverlay.h"
#include "services/AdsManager.h"
#include "services/LoadingRewardAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "AdsFixture.h"

using namespace spindle;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

class AdsManagerTest : public spindle::test::AdsTest {};

TEST_F(AdsManagerTest, BeforeTutorialsInterstitialClosesAtOnceButRewardedWorks) {
    ads->InitSdk(true);
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowRewardAd(); }));
    EXPECT_FALSE(ads->CanShowInterAd());  // gated: never requested
    int closed = 0;
    ads->ShowInterAd(nullptr, [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // synchronously
    int earned = 0;
    ads->ShowRewardAd(nullptr, [&] { ++earned; });
    EXPECT_EQ(earned, 0);  // only on the main thread, in a later frame
    ASSERT_TRUE(TickUntil([&] { return earned == 1; }));
}

TEST_F(AdsManagerTest, TwoInterstitialsWithinTheIntervalShowAtMostOne) {
    FinishTutorials();
    ads->InitSdk(true);
    ASSERT_TRUE(TickUntil([&] { return ads->HasAdSdkInitSucceeded(); }));
    ads->RequestInterAd();
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterAd(); }));
    int shown = 0, closed = 0;
    ads->ShowInterAd([&] { ++shown; }, [&] { ++closed; });
    ASSERT_TRUE(TickUntil([&] { return closed == 1; }));
    EXPECT_EQ(shown, 1);
    // The next one is requested after the close; even once it is ready the
    // interval holds it back and the caller continues at once.
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowInterAd(); }));
    ads->ShowInterAd([&] { ++shown; }, [&] { ++closed; });
    ASSERT_TRUE(TickUntil([&] { return closed == 2; }));
    EXPECT_EQ(shown, 1);
}

TEST_F(AdsManagerTest, RewardWithoutAnAdShowsToastAndNoCallback) {
    std::string toast;
    AdsManager::ShowToast = [&](const std::string& t) { toast = t; };
    int earned = 0;
    // InitSdk was not called, so no rewarded ad can be ready.
    ads->ShowRewardAd(nullptr, [&] { ++earned; });
    Tick(5);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(toast, "Ad is not available at the moment");
    // The hook is static and captures the local `toast` by reference, so it must not outlive this
    // test.
    AdsManager::ShowToast = nullptr;
}

TEST_F(AdsManagerTest, LosingTheConnectionOpensOfflinePanelAndRetriesTheStart) {
    int offline = 0;
    AdsManager::ShowOfflinePanel = [&] { ++offline; };
    AdNetwork::Get().SetOnline(false);
    ads->InitSdk(true);
    ASSERT_TRUE(TickUntil([&] { return !ads->Network()->IsInitializingSdk(); }));
    Tick(2);
    EXPECT_FALSE(ads->HasAdSdkInitSucceeded());
    EXPECT_FALSE(AdsManager::HasInternet);
    EXPECT_GT(offline, 0);
    AdNetwork::Get().SetOnline(true);
    ASSERT_TRUE(TickUntil([&] { return ads->HasAdSdkInitSucceeded(); }));
    EXPECT_TRUE(AdsManager::HasInternet);
    AdsManager::ShowOfflinePanel = nullptr;
}

TEST_F(AdsManagerTest, WatchAdButtonWaitsForARewardedAdvertAndStopLoadingFreesIt) {
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("c");
    engine::Button* button = engine::UiFactory::CreateButton(canvas->transform(), "Watch", "", "Watch", {300, 120});
    engine::Image* spin = engine::UiFactory::CreateImage(button->transform(), "Loading", "", {60, 60});
    auto* loading = spin->gameObject()->AddComponent<LoadingRewardAd>();
    ASSERT_EQ(loading->AdsBtn(), button);
    Tick();
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(spin->Enabled());
    // Told to stop (the reward was earned), it leaves the button usable.
    loading->StopLoading();
    Tick(30);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(spin->Enabled());
    loading->StartLoading();
    EXPECT_FALSE(button->Interactable());
    ads->InitSdk(true);
    ASSERT_TRUE(TickUntil([&] { return button->Interactable(); }));
    EXPECT_TRUE(ads->CanShowRewardAd());
    EXPECT_FALSE(spin->Enabled());
}

}  // namespace

namespace {

// Takes over the set-up and helpers; the tests written for the base fixture do not run again under
// this name.
class AdOverlayTest : public AdsManagerTest {};

TEST_F(AdOverlayTest, RewardPaysOnlyAfterTheCountdownAndTheClose) {
    platform::AdSettings s;
    s.latency = 0;
    s.rewardedSeconds = 2;
    AdNetwork::Get().Configure(s);
    // The overlay is created before an ad is shown, so that it is there to present it.
    auto* overlay = AdOverlay::EnsureCreated();
    ads->InitSdk(true);
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowRewardAd(); }));
    int earned = 0;
    ads->ShowRewardAd(nullptr, [&] { ++earned; });
    ASSERT_TRUE(overlay->Showing());
    EXPECT_FALSE(overlay->CloseButton()->gameObject()->ActiveSelf());
    overlay->Close();  // too early: nothing happens
    Tick(60);
    EXPECT_TRUE(overlay->Showing());
    EXPECT_EQ(earned, 0);
    // After 60 ticks the 2 second countdown was still running; after 125 in all it must be over
    // and the close button visible.
    Tick(65);
    ASSERT_TRUE(overlay->CloseButton()->gameObject()->ActiveSelf());
    // Closing hides the overlay at once, while the reward is waited for over the following frames.
    overlay->CloseButton()->onClick.Invoke();
    EXPECT_FALSE(overlay->Showing());
    ASSERT_TRUE(TickUntil([&] { return earned == 1; }));
    // The extra frames would reveal a reward that is paid twice.
    Tick(10);
    EXPECT_EQ(earned, 1);
}

}  // namespace
