#include <functional>

#include "data/PrefManager.h"
#include "engine/ui/Image.h"
#include "home/HomeFixture.h"
#include "home/Splash.h"
#include "shop/ComboManager.h"
#include "shop/ItemShopType.h"

using namespace spindle;

namespace {

class SplashTest : public testing_support::HomeTest {
protected:
    // The start-up screen with its advert calls answered by the test.
    Splash* MakeSplash() {
        engine::GameObject* go = engine::GameObject::Create("Splash");
        fill = go->AddComponent<engine::Image>();
        splash = go->AddComponent<Splash>();
        splash->imgProgress = fill;
        splash->canShowOpenAd = [this] { return adReady; };
        splash->showOpenAd = [this](std::function<void()> closed) {
            ++adsShown;
            adClosed = std::move(closed);
        };
        return splash;
    }
    int FramesUntilRequest(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!sceneRequests.empty()) return i;
            Tick();
        }
        return -1;
    }
    engine::Image* fill = nullptr;
    Splash* splash = nullptr;
    bool adReady = false;
    int adsShown = 0;
    std::function<void()> adClosed;
};

bool Owned(const std::string& key) { return PrefManager::GetBool(key, false); }

TEST_F(SplashTest, FirstRunWritesTheStartingDataAndGoesHomeWithoutAnAdvert) {
    MakeSplash();
    const int frames = FramesUntilRequest(700);
    // Five seconds of bar (the advert phase is skipped), then home.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 310);
    ASSERT_EQ(sceneRequests, std::vector<std::string>{"Home"});
    EXPECT_TRUE(fromSplashAtRequest);
    EXPECT_EQ(adsShown, 0);
    EXPECT_TRUE(Utility::IS_FIRST_TIME);
    EXPECT_FALSE(Splash::IsFirstTime());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);

    EXPECT_EQ(PrefManager::Coin(), 500);
    for (ItemShopType type : ALL_ITEM_SHOP_TYPES) {
        EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(type), -5), 0) << ItemShopTypeName(type);
        EXPECT_TRUE(Owned(ShopKeys::IsBoughtItem(type, 0))) << ItemShopTypeName(type);
    }
    EXPECT_EQ(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, 0), -1);
    EXPECT_TRUE(Owned(ShopKeys::IsOwnedHilt(-1)));
    for (int i = 0; i <= Utility::MAX_CHISEL_INDEX; ++i)
        EXPECT_TRUE(Owned(PrefManager::KeyNoSeparator(PrefManager::KEY_IS_OWNED_CHISEL, i))) << i;
    // The bundles are owned, none is in use.
    for (const ComboData& combo : ComboManager::Bundles()) {
        EXPECT_TRUE(combo.IsBought()) << combo.ComboId;
        EXPECT_TRUE(Owned(ShopKeys::IsOwnedHilt(combo.HiltIndex))) << combo.ComboId;
        for (const auto& item : combo.ItemDataList) EXPECT_TRUE(Owned(ShopKeys::IsBoughtItem(item.Type, item.Index)));
    }
    EXPECT_TRUE(Owned(ShopKeys::IsBoughtItem(ItemShopType::CURTAIN, 14)));
    EXPECT_TRUE(Owned(ShopKeys::IsBoughtItem(ItemShopType::TOY, 15)));
    EXPECT_EQ(ComboManager::UsingComboId(), "");
}

TEST_F(SplashTest, ConsentFormHoldsTheBarUntilItCloses) {
    Splash::SetIsFirstTime(false);
    adReady = true;
    Utility::IsRequestingConsent = true;
    MakeSplash();
    Tick(120);
    const float held = fill->FillAmount();
    Tick(600);
    EXPECT_FLOAT_EQ(fill->FillAmount(), held);
    EXPECT_FLOAT_EQ(splash->Elapsed(), 0.0f);
    EXPECT_TRUE(sceneRequests.empty());
    Utility::IsRequestingConsent = false;
    Tick(150);
    EXPECT_GT(fill->FillAmount(), 0.45f);
    EXPECT_TRUE(sceneRequests.empty());
    Tick(180);
    ASSERT_EQ(adsShown, 1);
    adClosed();
    EXPECT_EQ(sceneRequests, std::vector<std::string>{"Home"});
}

TEST_F(SplashTest, AdvertReadyAtSixSecondsIsShownThenHome) {
    Splash::SetIsFirstTime(false);
    MakeSplash();
    Tick(360);  // six seconds: no advert yet
    EXPECT_EQ(adsShown, 0);
    EXPECT_LT(fill->FillAmount(), 1.0f);
    adReady = true;
    Tick(3);
    ASSERT_EQ(adsShown, 1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    Tick(120);  // the advert is up: home waits for its close
    EXPECT_TRUE(sceneRequests.empty());
    ASSERT_TRUE(adClosed);
    adClosed();
    EXPECT_EQ(sceneRequests, std::vector<std::string>{"Home"});
    EXPECT_FALSE(Utility::IS_FIRST_TIME);
}

TEST_F(SplashTest, NoAdvertByNineSecondsGoesOnWithout) {
    Splash::SetIsFirstTime(false);
    MakeSplash();
    Tick(530);
    EXPECT_EQ(adsShown, 0);
    Tick(15);
    EXPECT_EQ(adsShown, 1);  // the facade calls back at once when it has nothing
}

TEST_F(SplashTest, LoginStreakCountsConsecutiveCalendarDays) {
    struct Case {
        const char* name;
        const char* first;  // stored texts; nullptr: absent
        const char* last;
        int countBefore;
        int countAfter;
        const char* firstAfter;
    };
    const Case cases[] = {
        {"first start", nullptr, nullptr, 0, 1, "2026-03-29 00:00:00"},
        {"same day", "2026-03-01 00:00:00", "2026-03-29 00:00:00", 4, 4, "2026-03-01 00:00:00"},
        {"next day", "2026-03-01 00:00:00", "2026-03-28 00:00:00", 4, 5, "2026-03-01 00:00:00"},
        {"a day missed", "2026-03-01 00:00:00", "2026-03-27 00:00:00", 4, 1, "2026-03-01 00:00:00"},
        {"clock set back", "2026-03-01 00:00:00", "2026-04-02 00:00:00", 4, 4, "2026-03-01 00:00:00"},
        {"no last day yet", "2026-03-28 00:00:00", nullptr, 1, 2, "2026-03-28 00:00:00"},
        {"damaged last day", "2026-03-20 00:00:00", "28/03/2026", 3, 1, "2026-03-20 00:00:00"},
        {"damaged first day", "garbage", "2026-03-28 00:00:00", 6, 1, "2026-03-29 00:00:00"},
    };
    // The night the clocks go forward: a 23-hour day still counts as one.
    DateTime::SetToday(DateTime{2026, 3, 29});
    for (const Case& c : cases) {
        PrefManager::SetString(PrefManager::KEY_FIRST_LOGIN_DATE, c.first ? c.first : "");
        PrefManager::SetString(Splash::KEY_LAST_LOGIN_DATE, c.last ? c.last : "");
        if (!c.first) engine::PreferenceStore::Default().DeleteKey(PrefManager::KEY_FIRST_LOGIN_DATE);
        if (!c.last) engine::PreferenceStore::Default().DeleteKey(Splash::KEY_LAST_LOGIN_DATE);
        PrefManager::SetLoginContinuousDaysCount(c.countBefore);
        Splash::SaveThisLoginInfo();
        EXPECT_EQ(PrefManager::LoginContinuousDaysCount(), c.countAfter) << c.name;
        EXPECT_EQ(PrefManager::GetString(PrefManager::KEY_FIRST_LOGIN_DATE), c.firstAfter) << c.name;
        if (c.countAfter != c.countBefore || !c.first) {
            EXPECT_EQ(PrefManager::GetString(Splash::KEY_LAST_LOGIN_DATE), "2026-03-29 00:00:00") << c.name;
        }
    }
    // A second start the same day changes nothing.
    Splash::SaveThisLoginInfo();
    EXPECT_EQ(PrefManager::LoginContinuousDaysCount(), 1);
}

}  // namespace
