#include <chrono>
#include <functional>
#include <thread>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "home/OfferPanel.h"
#include "lathe/PatternController.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdsManager.h"

using namespace spindle;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

// The player closes every advert at once, before any reward is earned.
class ClosedEarly : public platform::AdPresenter {
public:
    void Present(AdFormat, float, std::function<void(bool earned)> onDone) override {
        ++shown;
        onDone(false);
    }
    int shown = 0;
};

class OfferPanelTest : public testing_support::HomeTest {
protected:
    OfferPanel* OpenOrders() {
        HomeUiController* home = LoadHome();
        if (!home) return nullptr;
        home->OnClickPlay();
        Tick(30);
        return home->offerPanel.Get();
    }
    // Next, and the customer change played out.
    void Next(OfferPanel* panel) {
        panel->OnClickNext();
        Tick(100);
    }
};

TEST_F(OfferPanelTest, NextFourTimesComesBackToTheFirstOrderWithANewCustomer) {
    OfferPanel* panel = OpenOrders();
    ASSERT_TRUE(panel && panel->Showing());
    ASSERT_EQ(panel->curPatterns.size(), 4u);
    PatternShape* first = panel->curPatterns[0];
    EXPECT_EQ(PatternController::Instance()->CurPatternShape(), first);
    EXPECT_EQ(Utility::CurRewardCoin, 100);
    const int best = OfferPanel::REWARD_COINS[3];
    EXPECT_GE(best, 400);
    EXPECT_LE(best, 500);
    const int rewards[] = {150, 200, best, 100};
    for (int n = 0; n < 4; ++n) {
        engine::SkeletonAnimation* before = panel->curNpcObj.Get();
        Next(panel);
        EXPECT_EQ(panel->curOfferIndex, (n + 1) % 4);
        EXPECT_EQ(Utility::CurRewardCoin, rewards[n]);
        EXPECT_NE(panel->curNpcObj.Get(), before) << "after Next " << n + 1;
        EXPECT_EQ(panel->curNpcObj->AnimationName(), "talk");
        EXPECT_TRUE(panel->curNpcObj->gameObject()->ActiveInHierarchy());
    }
    EXPECT_EQ(PatternController::Instance()->CurPatternShape(), first);
    EXPECT_EQ(panel->rewardCoinNormalOfferTxt->GetText(), "+100");
    EXPECT_TRUE(panel->normalOfferContainerObj->ActiveSelf());
    EXPECT_FALSE(panel->bestOfferContainerObj->ActiveSelf());
    EXPECT_TRUE(sceneRequests.empty());
}

TEST_F(OfferPanelTest, TheBestOrderPlaysTheCustomerChangeAndShowsItsReward) {
    OfferPanel* panel = OpenOrders();
    ASSERT_TRUE(panel);
    Next(panel);
    Next(panel);
    panel->OnClickNext();
    Tick(5);
    EXPECT_TRUE(panel->Changing());
    EXPECT_FALSE(panel->patternConatainerObj->ActiveSelf());
    Tick(95);
    EXPECT_FALSE(panel->Changing());
    EXPECT_TRUE(panel->bestOfferContainerObj->ActiveSelf());
    EXPECT_FALSE(panel->normalOfferContainerObj->ActiveSelf());
    EXPECT_EQ(panel->rewardCoinBestOfferTxt->GetText(), "+" + std::to_string(OfferPanel::REWARD_COINS[3]));
    EXPECT_EQ(PatternController::Instance()->CurPatternShape(), panel->curPatterns[3]);
}

TEST_F(OfferPanelTest, ABestOrderAdvertClosedEarlyStartsNothing) {
    AdNetwork::Get().Reset();
    platform::AdSettings s;
    s.latency = 0;
    AdNetwork::Get().Configure(s);
    ClosedEarly presenter;
    AdNetwork::Get().SetPresenter(&presenter);
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    ads->InitSdk(true);
    for (int i = 0; i < 600 && !ads->CanShowRewardAd(); ++i) {
        ads->RequestRewardAd();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Tick();
    }
    ASSERT_TRUE(ads->CanShowRewardAd());
    OfferPanel* panel = OpenOrders();
    ASSERT_TRUE(panel);
    for (int n = 0; n < 3; ++n) Next(panel);
    ASSERT_EQ(panel->curOfferIndex, OfferPanel::BEST_OFFER_INDEX);
    Utility::IS_USING_NORMAL_PATTERN = true;
    panel->OnClickAcceptBest();
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Tick();
    }
    EXPECT_EQ(presenter.shown, 1);
    EXPECT_TRUE(sceneRequests.empty());
    EXPECT_TRUE(Utility::IS_USING_NORMAL_PATTERN);
    EXPECT_TRUE(panel->Showing());
    AdNetwork::Get().SetPresenter(nullptr);
    AdNetwork::Get().Reset();
}

TEST_F(OfferPanelTest, AcceptingANormalOrderStartsTheLevelWithItsReward) {
    OfferPanel* panel = OpenOrders();
    ASSERT_TRUE(panel);
    Next(panel);
    Utility::IS_USING_NORMAL_PATTERN = false;
    panel->OnClickAcceptNormal();
    EXPECT_EQ(sceneRequests, std::vector<std::string>{"PlayScene"});
    EXPECT_TRUE(Utility::IS_USING_NORMAL_PATTERN);
    EXPECT_EQ(Utility::CurRewardCoin, 150);
    EXPECT_EQ(PatternController::Instance()->CurPatternShape(), panel->curPatterns[1]);
    EXPECT_EQ(Utility::CUR_NPC_OFFER_INDEX,
              static_cast<int>(std::find_if(HomeUiController::Instance()->npcOfferList.begin(),
                                            HomeUiController::Instance()->npcOfferList.end(),
                                            [&](const auto& n) { return n.Get() == panel->curNpcObj.Get(); }) -
                               HomeUiController::Instance()->npcOfferList.begin()));
}

TEST_F(OfferPanelTest, CloseGivesTheWorkshopBack) {
    OfferPanel* panel = OpenOrders();
    ASSERT_TRUE(panel);
    HomeUiController* home = HomeUiController::Instance();
    EXPECT_FALSE(home->BottomNavObj()->ActiveSelf());
    EXPECT_TRUE(home->NpcContainerObj()->ActiveSelf());
    panel->OnClickClose();
    EXPECT_FALSE(panel->Showing());
    EXPECT_TRUE(home->BottomNavObj()->ActiveSelf());
    EXPECT_FALSE(home->NpcContainerObj()->ActiveSelf());
    EXPECT_TRUE(home->tipContainerObj->ActiveSelf());
}

}  // namespace
