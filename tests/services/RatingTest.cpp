#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "platform/device/WebAddress.h"
#include "platform/review/ReviewService.h"
#include "services/InAppRating.h"
#include "services/RatingPanel.h"
#include "services/ReviewDialog.h"
#include "ui/LoadingPanel.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"

using namespace spindle;
using platform::ReviewService;

namespace {

class RatingTest : public spindle::test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Utility::ResetHooks();
        engine::SceneManager::Register("Home", 1, [this] { ++homeLoads; });
        ui = SharedPanels::Build();
        ui->ratingPanel = RatingPanel::Build(ui->transform());
        ui->ratingPanel->transform()->SetAsFirstSibling();
        engine::GameObject::Create("InAppRating")->AddComponent<InAppRating>();
        dialog = ReviewDialog::EnsureCreated();
        ReviewService::Get().SetDeliverer(
            [](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
        WebAddress::SetRecordOnly(true);
        WebAddress::ClearOpened();
    }
    void TearDown() override {
        ReviewService::Get().SetDeliverer(nullptr);
        ReviewService::Get().Configure({});
        AdsTest::TearDown();
    }
    void Configure(bool failInfo, bool failLaunch) {
        platform::ReviewSettings s;
        s.failInfo = failInfo;
        s.failLaunch = failLaunch;
        s.latency = 0;
        ReviewService::Get().Configure(s);
    }
    RatingPanel* Open() {
        RatingPanel* p = ui->ratingPanel.Get();
        p->Show(false);
        Tick(2);
        return p;
    }
    int StorePageOpens() const {
        int n = 0;
        for (const auto& url : WebAddress::Opened()) n += url.find(InAppRating::APPLICATION_ID) != std::string::npos;
        return n;
    }
    SharedUIManager* ui = nullptr;
    ReviewDialog* dialog = nullptr;
    int homeLoads = 0;
};

TEST_F(RatingTest, FiveStarsGoThroughTheReviewDialogUnderTheCurtainThenHome) {
    Configure(false, false);
    RatingPanel* p = Open();
    EXPECT_EQ(p->Rate(), 5);  // preselected
    EXPECT_TRUE(p->thankYouObj->ActiveSelf());
    ASSERT_TRUE(TickUntil([] { return InAppRating::Instance()->HasReviewInfo(); }));
    p->submitBtn->onClick.Invoke();
    ASSERT_EQ(Events("tarn_rate").size(), 1u);  // at once, before the review ends
    EXPECT_EQ(Events("tarn_rate")[0]["params"]["value"], 5);
    EXPECT_TRUE(Utility::IsRatingApp);
    ASSERT_TRUE(TickUntil([&] { return dialog->Showing(); }));
    EXPECT_TRUE(SharedUIManager::LoadingTarnPanel()->Showing());
    EXPECT_EQ(homeLoads, 0);
    dialog->SetStars(4);
    dialog->SubmitButton()->onClick.Invoke();
    ASSERT_TRUE(TickUntil([&] { return homeLoads == 1; }));
    EXPECT_EQ(ReviewService::Get().LastStars(), 4);
    EXPECT_EQ(StorePageOpens(), 0);
    Tick(60);
    EXPECT_FALSE(SharedUIManager::LoadingTarnPanel()->Showing());
}

TEST_F(RatingTest, ThreeStarsOrNotNowGoHomeWithoutAReview) {
    Configure(false, false);
    for (const bool submit : {true, false}) {
        RatingPanel* p = Open();
        p->starButtons[2]->onClick.Invoke();
        EXPECT_TRUE(p->commentObj->ActiveSelf());
        EXPECT_FALSE(p->thankYouObj->ActiveSelf());
        (submit ? p->submitBtn : p->notNowBtn)->onClick.Invoke();
        Tick(40);
        EXPECT_FALSE(dialog->Showing());
        p->Hide(false);
    }
    EXPECT_EQ(homeLoads, 2);
    ASSERT_EQ(Events("tarn_rate").size(), 1u);  // not now logs nothing
    EXPECT_EQ(Events("tarn_rate")[0]["params"]["value"], 3);
}

// When the in-app flow cannot run, the store page opens, exactly once.
TEST_F(RatingTest, WithoutTheReviewFlowTheStorePageOpensOnce) {
    struct Case {
        bool failInfo, failLaunch;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Configure(c.failInfo, c.failLaunch);
        WebAddress::ClearOpened();
        Utility::IsRatingApp = false;
        const int before = homeLoads;
        RatingPanel* p = Open();
        Tick(10);
        p->submitBtn->onClick.Invoke();
        ASSERT_TRUE(TickUntil([&] { return homeLoads == before + 1; })) << c.failInfo;
        EXPECT_EQ(StorePageOpens(), 1) << c.failInfo;
        EXPECT_TRUE(Utility::IsRatingApp);
        EXPECT_FALSE(dialog->Showing());
        p->Hide(false);
    }
}

}  // namespace
