#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/EditUsernamePanel.h"
#include "shop/ItemLeaderboard.h"
#include "shop/LeaderboardManager.h"
#include "shop/LeaderboardPanel.h"
#include "shop/MissionFixture.h"
#include "ui/SharedPanels.h"
#include "ui/ToastMessage.h"

namespace spindle::test {

namespace {

using platform::LeaderboardScore;

// A games service that answers on the next delivery with a fixed board.
class FakeGames : public platform::GamesService {
public:
    std::vector<LeaderboardScore> scores;
    std::optional<LeaderboardScore> playerScore;
    std::vector<int64_t> reported;

    void Authenticate(std::function<void(platform::SignInStatus)> done) override {
        Deliver([done] { done(platform::SignInStatus::Success); });
    }
    bool IsAuthenticated() const override { return true; }
    std::string UserId() const override { return "me"; }
    std::string UserDisplayName() const override { return "Service Name"; }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override { done(true); }
    void LoadAchievements(std::function<void(std::vector<platform::AchievementState>)> done) override { done({}); }
    void ReportScore(int64_t score, const std::string&, std::function<void(bool)> done) override {
        reported.push_back(score);
        done(true);
    }
    void LoadScores(const std::string&, int rowCount,
                    std::function<void(platform::LeaderboardScoreData)> done) override {
        platform::LeaderboardScoreData d{true, scores, playerScore};
        if (d.scores.size() > static_cast<size_t>(rowCount)) d.scores.resize(static_cast<size_t>(rowCount));
        done(d);
    }
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(std::vector<platform::UserProfile>)> done) override {
        std::vector<platform::UserProfile> users;
        for (const auto& id : ids) users.push_back({id, "Name of " + id});
        done(users);
    }
};

class LeaderboardTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        auto backend = std::make_unique<FakeGames>();
        games = backend.get();
        platform::GamesService::SetBackend(std::move(backend));
        Utility::IS_LOGGED_IN_GAMES_SERVICE = true;
        canvas = engine::UiFactory::CreateCanvas("Home");
        board = LeaderboardPanel::Build(canvas->transform(), 10);
    }
    void TearDown() override {
        Utility::IS_LOGGED_IN_GAMES_SERVICE = false;
        platform::GamesService::SetBackend(nullptr);
        MissionTest::TearDown();
    }
    // Twelve players "r1".."r12" at ranks 1..12 with medals 9 down to -2; the
    // player takes `playerRank`'s place (0: nowhere).
    void Field(int playerRank) {
        for (int r = 1; r <= 12; ++r) {
            const bool me = r == playerRank;
            games->scores.push_back({me ? "me" : "r" + std::to_string(r), 10 - r, r});
        }
    }
    void Open() {
        board->Show(false);
        Tick(120);  // the one-second wait and the answers
    }
    FakeGames* games = nullptr;
    engine::Canvas* canvas = nullptr;
    LeaderboardPanel* board = nullptr;
};

TEST_F(LeaderboardTest, PlayerInsideTheTopRowsIsCentredInTheList) {
    PrefManager::SetUsername("Ada");
    Field(1);
    Open();
    EXPECT_FALSE(board->IsLoading());
    EXPECT_FALSE(board->playerContainerObj->ActiveSelf());
    ASSERT_EQ(board->DataList().size(), 12u) << "every score fetched; ten rows show them";
    EXPECT_TRUE(board->DataList()[0].IsPlayer);
    auto* first = board->contentRectTransform->GetChild(0)->gameObject()->GetComponent<ItemLeaderboard>();
    EXPECT_EQ(first->nameTxt->GetText(), "Ada") << "the own name replaces the service's";
    EXPECT_EQ(first->ordinalNumberTxt->GetText(), "1");
    EXPECT_EQ(first->bgImg->SourceSprite(), first->bgSpriteRank1);
    EXPECT_TRUE(first->effect1->ActiveSelf());
    EXPECT_GE(board->scrollRect->ContentPosition().y, 0.0f) << "never above the top";
    EXPECT_LT(board->scrollRect->ContentPosition().y, 1.0f);
}

TEST_F(LeaderboardTest, PlayerOutsideTheTopRowsGetsTheRowBelow) {
    PrefManager::SetCurrentLevel(31);  // rank 3
    Field(0);                          // not on the board
    games->scores[9].value = 12;
    Open();
    EXPECT_FALSE(board->IsLoading());
    EXPECT_TRUE(board->playerContainerObj->ActiveSelf());
    ItemLeaderboard* mine = board->playerItem.Get();
    EXPECT_EQ(mine->ordinalNumberTxt->GetText(), "NA");
    EXPECT_EQ(mine->itemLeaderboardData.MedalIndex, 3);
    EXPECT_EQ(mine->medalImg->SourceSprite(), mine->rankSprites[3]);
    EXPECT_EQ(mine->nameTxt->GetText(), "You");
    // A score of 12 shows the last medal.
    auto* last = board->contentRectTransform->GetChild(9)->gameObject()->GetComponent<ItemLeaderboard>();
    EXPECT_EQ(last->itemLeaderboardData.MedalIndex, 12);
    EXPECT_EQ(last->medalImg->SourceSprite(), last->rankSprites.back());
}

TEST_F(LeaderboardTest, TheHandedOverCloseActionRunsOnceWhicheverButtonCloses) {
    int closes = 0, offers = 0;
    LeaderboardPanel::ShowOfferAction = [&] { ++offers; };
    board->actionWhenClickCloseBtn = [&] {
        ++closes;
        EXPECT_EQ(offers, 0) << "the order opens after the handed-over action";
    };
    Open();
    board->continueBtn->onClick.Invoke();
    board->closeBtn->onClick.Invoke();  // a second press while it hides
    Tick(60);
    EXPECT_FALSE(board->Showing());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(offers, 1);
    Open();
    board->closeBtn->onClick.Invoke();
    Tick(60);
    EXPECT_EQ(closes, 1) << "handed over once, run once";
    LeaderboardPanel::ShowOfferAction = nullptr;
}

TEST_F(LeaderboardTest, RankIsReportedOnceSignInHasSucceeded) {
    Utility::IS_LOGGED_IN_GAMES_SERVICE = false;
    auto* reporter = engine::GameObject::Create("Leaderboard")->AddComponent<LeaderboardManager>();
    Tick(10);
    EXPECT_TRUE(games->reported.empty()) << "no answer yet";
    PrefManager::SetCurrentLevel(51);
    Utility::IS_LOGGED_IN_GAMES_SERVICE = true;
    Tick(3);
    EXPECT_EQ(games->reported, (std::vector<int64_t>{5}));
    EXPECT_TRUE(reporter->Reported());
}

TEST_F(LeaderboardTest, NamesAreCheckedBeforeTheyAreStored) {
    struct Case {
        std::string text;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"  Ada  ", "Ada"},
        {"Zoë Łukasz", "Zoë Łukasz"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"tab\tinside", std::nullopt},
        {"line\nbreak", std::nullopt},
        {"\xff\xfe", std::nullopt},
        {"\xc0\xaf", std::nullopt},  // overlong "/"
        {std::string(16, 'a'), std::string(16, 'a')},
        {std::string(17, 'a'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EditUsernamePanel::CheckName(c.text), c.stored) << c.text;

    SharedPanels::Build();
    PrefManager::SetUsername("Ada");
    EditUsernamePanel* editor = board->editUsernamePanel.Get();
    editor->Show(false);
    editor->nameInputField->SetText("    ");
    editor->doneBtn->onClick.Invoke();
    EXPECT_EQ(PrefManager::Username(), "Ada");
    EXPECT_TRUE(editor->Showing());
    ASSERT_TRUE(ToastMessage::Instance());
    EXPECT_EQ(ToastMessage::Instance()->txtMessage->GetText(), "Invalid name");
    editor->nameInputField->SetText(" Grace ");
    editor->doneBtn->onClick.Invoke();
    EXPECT_EQ(PrefManager::Username(), "Grace");
}

}  // namespace

}  // namespace spindle::test
