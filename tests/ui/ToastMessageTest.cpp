/*
 * Follows a toast frame by frame through full alpha, fade and hiding. The fixture builds one toast
 * on a canvas, and Run ticks the engine and records visibility and both alphas until the toast is
 * inactive. The tests then walk through those samples to measure how many frames each stage took
 * and how deep the fade went. Durations are checked as frame counts at 1/60 s, with a frame of
 * slack where a wait may end on either side of a frame.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/SharedPanels.h"
#include "ui/ToastMessage.h"
#include "ui/UiFixture.h"

using namespace engine;
using spindle::SharedPanels;
using spindle::ToastMessage;

namespace {

struct Sample {
    bool visible;
    float bgAlpha, textAlpha;
};

class ToastMessageTest : public spindle::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        toast = SharedPanels::BuildToast(UiFactory::CreateCanvas("Canvas")->transform());
    }
    Sample Now() const {
        return {toast->bgImage->gameObject()->ActiveSelf(), toast->bgImage->Alpha(), toast->txtMessage->Alpha()};
    }
    // One sample per frame until the toast has gone (or `frames` ran out).
    std::vector<Sample> Run(int frames = 200) {
        std::vector<Sample> out;
        // The frame limit stops a toast that never hides from looping for ever. When the toast
        // does hide, the invisible sample is kept as the last one.
        for (int i = 0; i < frames; ++i) {
            Tick();
            out.push_back(Now());
            if (!out.back().visible) break;
        }
        return out;
    }
    ToastMessage* toast = nullptr;
};

TEST_F(ToastMessageTest, ShowsFullyForItsTimeThenFadesAQuarterSecondAndGoes) {
    ASSERT_EQ(ToastMessage::Instance(), toast);
    EXPECT_FALSE(Now().visible);
    toast->ShowToast("Ad is not available at the moment", std::nullopt, 28, 1.25f);
    EXPECT_EQ(toast->txtMessage->GetText(), "Ad is not available at the moment");
    EXPECT_EQ(toast->txtMessage->FontSize(), 28);
    EXPECT_EQ(toast->txtMessage->GetColor(), Color(1, 1, 1, 1));
    EXPECT_TRUE(Now().visible);
    EXPECT_FLOAT_EQ(Now().bgAlpha, 1);

    // The first sample is taken after a tick, so s[0] is the state one frame after ShowToast, not
    // the state checked above.
    const std::vector<Sample> s = Run();
    size_t i = 0;
    while (i < s.size() && s[i].bgAlpha == 1.0f) ++i;
    // 1.25 s of frames at 1/60 s, give or take the frame the wait ends in.
    EXPECT_NEAR(static_cast<int>(i), 75, 1);
    const size_t fadeStart = i;
    float last = 1;
    // Each frame of the fade must be dimmer than the one before, with text and background at the
    // same alpha. The loop ends at the first frame that reaches 0.
    while (i < s.size() && s[i].bgAlpha > 0) {
        EXPECT_TRUE(s[i].visible);
        EXPECT_LT(s[i].bgAlpha, last);
        EXPECT_FLOAT_EQ(s[i].textAlpha, s[i].bgAlpha);
        last = s[i].bgAlpha;
        ++i;
    }
    // The fade is measured against the show time: it only gets to about 0.8.
    EXPECT_NEAR(static_cast<int>(i - fadeStart), 14, 1);
    // The fade lasts 0.25 s but is divided by the show time: 0.25 / 1.25 = 0.2, so the last
    // visible alpha is near 0.8 before it drops to 0.
    EXPECT_NEAR(last, 1 - 0.25f / 1.25f, 0.02f);
    // Both s[i] and s[i + 1] are read below, so the run must reach that far.
    ASSERT_LT(i + 1, s.size());
    EXPECT_TRUE(s[i].visible);  // the frame at alpha 0
    EXPECT_FLOAT_EQ(s[i].textAlpha, 0);
    EXPECT_FALSE(s[i + 1].visible);
    EXPECT_EQ(i + 2, s.size());
}

TEST_F(ToastMessageTest, ASecondToastReplacesTheFirstAndRestartsTheTiming) {
    toast->ShowToast("First", Color(1, 0.8f, 0.2f, 1), 30, 1.25f);
    EXPECT_EQ(toast->txtMessage->GetColor(), Color(1, 0.8f, 0.2f, 1));
    // 80 frames are about 1.33 s: past the 1.25 s of full alpha and short of the 1.5 s at which
    // the toast would go.
    Tick(80);  // into the fade
    ASSERT_LT(Now().bgAlpha, 1);
    toast->ShowToast("Second", std::nullopt, 28, 0.5f);
    EXPECT_EQ(toast->txtMessage->GetText(), "Second");
    EXPECT_EQ(toast->txtMessage->GetColor(), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Now().bgAlpha, 1);
    const std::vector<Sample> s = Run();
    size_t full = 0;
    while (full < s.size() && s[full].bgAlpha == 1.0f) ++full;
    // A full 0.5 s is 30 frames. Had the first toast's timing still been running, it would have
    // hidden this one after about 10.
    EXPECT_NEAR(static_cast<int>(full), 30, 1);
    // The shorter show time makes the same quarter second fade deeper.
    float lowest = 1;
    // Frames at alpha 0 are left out, since they come after the fade's last step; 0.25 / 0.5
    // leaves that step near 0.5.
    for (const Sample& x : s)
        if (x.bgAlpha > 0) lowest = std::min(lowest, x.bgAlpha);
    EXPECT_NEAR(lowest, 1 - 0.25f / 0.5f, 0.04f);
    EXPECT_FALSE(s.back().visible);
}

TEST_F(ToastMessageTest, ASecondToastObjectRemovesItself) {
    // The Ref tests false once its object is destroyed, where a plain pointer would dangle. It is
    // checked after a frame has run.
    Ref<GameObject> second = SharedPanels::BuildToast(UiFactory::CreateCanvas("Other")->transform())->gameObject();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(ToastMessage::Instance(), toast);
}

TEST_F(ToastMessageTest, AZeroShowTimeFadesStraightToClear) {
    toast->ShowToast("Now", std::nullopt, 28, 0);
    const std::vector<Sample> s = Run();
    // With no show time to measure the fade against, no partial alpha may appear. A NaN from a
    // division by zero would fail too, as it equals neither 0 nor 1.
    for (const Sample& x : s) EXPECT_TRUE(x.bgAlpha == 0 || x.bgAlpha == 1) << x.bgAlpha;
    EXPECT_FALSE(s.back().visible);
}

}  // namespace
