// The rank-up announcement on the way home, with the real rank and
// leaderboard panels: signed in, the leaderboard follows and the rest of the
// return sequence waits for it; not signed in, it goes straight on.
#include <string>

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "home/HomeFixture.h"
#include "home/MissionsAtHome.h"
#include "home/OfferPanel.h"
#include "home/ProgressionHome.h"
#include "home/RankPanels.h"
#include "shop/LeaderboardPanel.h"
#include "shop/MissionManager.h"
#include "ui/SharedPanels.h"

using namespace spindle;

namespace {

class RankUpFlowTest : public testing_support::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        SharedPanels::BuildAudioManager();
        engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
        ProgressionHome::Register();
        MissionsAtHome::Install();
        PrefManager::SetCurrentLevel(11);  // the tenth product: rank 1 just reached
        Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = true;
        Utility::IS_HAPPY_NPC = true;
        Utility::CUR_NPC_OFFER_INDEX = 1;
    }
    // Home opens with the rank-up panel up; returns it (or null).
    RankUpPanel* OpenHome() {
        home = LoadHome();
        if (!home) return nullptr;
        auto* rankUp = dynamic_cast<RankUpPanel*>(home->rankUpPanel.Get());
        board = dynamic_cast<LeaderboardPanel*>(home->LeaderboardPanel());
        if (!rankUp || !board || !TickUntil([&] { return rankUp->Showing(); }, 120)) return nullptr;
        Tick(30);  // shown
        return rankUp;
    }
    bool Ordering() const { return home->offerPanel && home->offerPanel->Showing(); }
    bool Reacting() const { return home->NpcContainerObj()->ActiveSelf() && !Ordering(); }

    HomeUiController* home = nullptr;
    LeaderboardPanel* board = nullptr;
};

TEST_F(RankUpFlowTest, SignedInTheLeaderboardComesNextAndContinueOrdersAfterTheReaction) {
    Utility::IS_LOGGED_IN_GAMES_SERVICE = true;
    RankUpPanel* rankUp = OpenHome();
    ASSERT_TRUE(rankUp);
    rankUp->okBtn->onClick.Invoke();
    rankUp->okBtn->onClick.Invoke();  // a second press while it hides
    ASSERT_TRUE(TickUntil([&] { return board->Showing(); }, 120));
    Tick(120);
    EXPECT_FALSE(rankUp->Showing());
    EXPECT_TRUE(home->SequenceRunning()) << "the return sequence waits for the leaderboard";
    EXPECT_FALSE(home->NpcContainerObj()->ActiveSelf()) << "no reaction behind the leaderboard";

    // Continue, then Close while it hides: the sequence resumes once, the
    // customer reacts, and only then does the next order open.
    board->continueBtn->onClick.Invoke();
    board->closeBtn->onClick.Invoke();
    bool reacted = false, orderedDuringReaction = false;
    for (int i = 0; i < 900 && home->SequenceRunning(); ++i) {
        Tick();
        reacted = reacted || Reacting();
        orderedDuringReaction = orderedDuringReaction || (home->SequenceRunning() && Ordering());
    }
    EXPECT_FALSE(home->SequenceRunning());
    EXPECT_TRUE(reacted);
    EXPECT_FALSE(orderedDuringReaction);
    Tick(5);
    EXPECT_TRUE(Ordering()) << "Continue opens the order after the sequence";
    EXPECT_FALSE(board->Showing());
    EXPECT_FALSE(rankUp->Showing());
}

TEST_F(RankUpFlowTest, NotSignedInTheSequenceGoesStraightOn) {
    RankUpPanel* rankUp = OpenHome();
    ASSERT_TRUE(rankUp);
    rankUp->okBtn->onClick.Invoke();
    bool reacted = false;
    for (int i = 0; i < 900 && home->SequenceRunning(); ++i) {
        Tick();
        reacted = reacted || Reacting();
        ASSERT_FALSE(board->Showing());
    }
    EXPECT_FALSE(home->SequenceRunning());
    EXPECT_TRUE(reacted);
    EXPECT_FALSE(Ordering());
}

}  // namespace
