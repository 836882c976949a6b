/*
 * Checks a pooled coin animation: Animate takes coins from the pool, flies each to the target in
 * its own time, returns it on landing and reports once when the last is home. The fixture replaces
 * the sound hook with a recorder and the coin template with a counting one. Tests move time on
 * with Tick, then compare the pool size, the active children and the number of callbacks, which
 * must agree at each stage of a flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/CoinManger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace spindle {
namespace {

using engine::Vector3;

class CoinMangerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Flight times are drawn at random between the two durations; a fixed seed gives each run
        // the same ones.
        engine::Random::InitState(7);
        CoinManger::PlayCollectedCoinSound = [this](float volume) { sounds.push_back(volume); };
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture, so it must be cleared before the
        // fixture goes away.
        CoinManger::PlayCollectedCoinSound = nullptr;
        EngineTest::TearDown();
    }
    // Settings first, then activation, as a scene builder does.
    CoinManger* MakeCounter(int maxCoin, float minDuration, float maxDuration) {
        auto* go = engine::GameObject::Create("Coins");
        go->SetActive(false);
        auto* coins = go->AddComponent<CoinManger>();
        coins->maxCoin = maxCoin;
        coins->minDuration = minDuration;
        coins->maxDuration = maxDuration;
        coins->animateCoinTemplate = [this](engine::Transform* parent) {
            ++made;
            return engine::GameObject::Create("coin sprite", parent);
        };
        // Activation fills the pool at once, without a Tick, by calling the template maxCoin
        // times. Fields set after this point would come too late for that.
        go->SetActive(true);
        return coins;
    }
    // Counts the coins in flight: pooled coins stay children of the counter but are inactive.
    size_t ActiveCoins(const CoinManger* c) const {
        size_t n = 0;
        for (engine::Transform* child : c->transform()->Children()) n += child->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    std::vector<float> sounds;
    int made = 0;
};

TEST_F(CoinMangerTest, PoolIsFilledInactiveUnderTheCounter) {
    auto* coins = MakeCounter(8, 0.2f, 0.6f);
    EXPECT_EQ(made, 8);
    EXPECT_EQ(coins->PooledCoinCount(), 8u);
    EXPECT_EQ(coins->transform()->ChildCount(), 8u);
    EXPECT_EQ(ActiveCoins(coins), 0u);
}

TEST_F(CoinMangerTest, UnderACanvasCoinsAreImagesThatLetTouchesThrough) {
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Home");
    engine::GameObject* go = engine::UiFactory::CreateObject("Coins", canvas->transform(), {1080, 1920});
    go->SetActive(false);
    auto* coins = go->AddComponent<CoinManger>();
    // No template is set here, so the counter has to make the coin images by itself.
    coins->maxCoin = 3;
    go->SetActive(true);
    ASSERT_EQ(coins->transform()->ChildCount(), 3u);
    for (engine::Transform* child : coins->transform()->Children()) {
        const auto* image = child->gameObject()->GetComponent<engine::Image>();
        ASSERT_TRUE(image);
        // A coin that took raycasts would swallow touches meant for the buttons it flies over.
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_FALSE(child->gameObject()->ActiveSelf());
    }
    int calls = 0;
    coins->Animate({100, 100, 0}, {900, 1800, 0}, 3, [&] { ++calls; });
    Tick(70);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coins->PooledCoinCount(), 3u);
}

TEST_F(CoinMangerTest, OneCallbackAfterTheLaterCoinThenThePoolIsFull) {
    auto* coins = MakeCounter(8, 0.2f, 1.0f);
    int calls = 0;
    float calledAt = -1;
    const Vector3 target(300, 500, 0);
    coins->Animate({0, 0, 0}, target, 2, [&] {
        ++calls;
        calledAt = engine::Time::GetTime();
    });
    EXPECT_EQ(coins->PooledCoinCount(), 6u);
    EXPECT_EQ(ActiveCoins(coins), 2u);

    // Watch each coin land: the first lands alone, the callback waits for the second.
    int firstLanding = 0, lastLanding = 0, callsAtFirstLanding = -1;
    for (int frame = 1; frame <= 80 && coins->PooledCoinCount() < 8; ++frame) {
        Tick();
        // If both coins landed in one frame the pool would jump from 6 to 8, firstLanding would
        // stay 0 and the check below would fail.
        if (coins->PooledCoinCount() == 7 && firstLanding == 0) {
            firstLanding = frame;
            callsAtFirstLanding = calls;
        }
        if (coins->PooledCoinCount() == 8) lastLanding = frame;
    }
    EXPECT_GT(firstLanding, 0) << "each coin has its own flight time";
    EXPECT_GT(lastLanding, firstLanding);
    EXPECT_EQ(callsAtFirstLanding, 0) << "called before the later coin landed";
    EXPECT_EQ(calls, 1);
    EXPECT_GE(calledAt, 0.2f);
    // One sound for each landing, so two coins leave two entries.
    EXPECT_EQ(sounds, (std::vector<float>{0.4f, 0.4f}));

    Tick(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coins->PooledCoinCount(), 8u);
    EXPECT_EQ(ActiveCoins(coins), 0u);

    // The same coins fly again: nothing new is made.
    coins->Animate({0, 0, 0}, target, 8, [&] { ++calls; });
    EXPECT_EQ(ActiveCoins(coins), 8u);
    Tick(70);
    EXPECT_EQ(calls, 2);
    // Eight were made when the pool was filled, and the second flight reused them.
    EXPECT_EQ(made, 8);
    EXPECT_EQ(coins->PooledCoinCount(), 8u);
}

TEST_F(CoinMangerTest, CoinLandsOnTheTargetKeepingItsDepthAndShrinks) {
    auto* coins = MakeCounter(1, 0.5f, 0.5f);
    // With a pool of one, the first child is certain to be the coin that flies.
    engine::Transform* coin = coins->transform()->GetChild(0);
    int calls = 0;
    coins->Animate({10, 20, 5}, {300, 500, -9}, 1, [&] { ++calls; });
    Tick(15);
    // Only x and y follow the target: the coin keeps the 5 it started with and ignores the
    // target's -9.
    EXPECT_FLOAT_EQ(coin->Position().z, 5.0f);
    EXPECT_LT(coin->LocalScale().x, 1.0f);
    // The callback runs as the move ends, when the coin is already back.
    Tick(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(coin->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(coin->Position().x, 300.0f);
    EXPECT_FLOAT_EQ(coin->Position().y, 500.0f);
    EXPECT_FLOAT_EQ(coin->LocalScale().x, 0.5f);
}

TEST_F(CoinMangerTest, DelayedCompletionWaitsAQuarterSecond) {
    auto* coins = MakeCounter(2, 0.5f, 0.5f);
    // A negative time stands for a callback that has not run yet.
    float calledAt = -1;
    coins->Animate(
        {0, 0, 0}, {1, 1, 0}, 2, [&] { calledAt = engine::Time::GetTime(); }, true);
    // With frames of 1/60 s this is about 0.67 s: past the 0.5 s flight, so the coins are back,
    // but short of the 0.75 s at which the delayed callback is due.
    Tick(40);
    EXPECT_LT(calledAt, 0.0f);
    EXPECT_EQ(coins->PooledCoinCount(), 2u);
    Tick(20);
    EXPECT_NEAR(calledAt, 0.75f, 2.0f / 60.0f);
}

TEST_F(CoinMangerTest, ZeroDoesNothingAndAnEmptyPoolStillCompletes) {
    auto* coins = MakeCounter(3, 0.3f, 0.3f);
    int calls = 0;
    coins->Animate({0, 0, 0}, {1, 1, 0}, 0, [&] { ++calls; });
    Tick(30);
    // Asking for no coins is not a finished flight, so the callback stays silent, unlike the empty
    // pool below.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ActiveCoins(coins), 0u);

    // More than the pool holds: three fly; overlapping with a busy pool, none.
    int first = 0, second = 0;
    // Six are wanted but the pool holds three, so this flight takes them all and leaves nothing
    // for the next call.
    coins->Animate({0, 0, 0}, {1, 1, 0}, 6, [&] { ++first; });
    coins->Animate({0, 0, 0}, {1, 1, 0}, 6, [&] { ++second; });
    // The second callback runs inside Animate itself, before any Tick, so a caller must be ready
    // for it to come before Animate returns.
    EXPECT_EQ(second, 1) << "nothing could fly, so it is done at once";
    EXPECT_EQ(first, 0);
    Tick(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(coins->PooledCoinCount(), 3u);
}

TEST_F(CoinMangerTest, DestroyedCounterEndsItsFlightsQuietly) {
    auto* coins = MakeCounter(4, 0.5f, 0.5f);
    int calls = 0;
    coins->Animate({0, 0, 0}, {1, 1, 0}, 4, [&] { ++calls; });
    // A few frames in, the coins are still in the air when their counter is destroyed; neither the
    // callback nor a landing sound may follow.
    Tick(5);
    engine::Destroy(coins->GetGameObject());
    Tick(60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace spindle
