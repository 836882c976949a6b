/*
 * Pins down the show and hide states of a panel: which calls are accepted, when the object is
 * switched on or off, and when callbacks, hooks and the change event fire. A panel without an
 * animator, or one told not to animate, finishes inside the call. Otherwise Show and Hide enter an
 * animation state, and a helper routine on the same object waits for the clip to play out before
 * completing. Probe records the hooks and events, MakePanel supplies a hidden panel, and TickUntil
 * measures how many frames a transition takes.
 */
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/PanelAnimations.h"
#include "ui/ShowHidable.h"
#include "ui/SimpleRoutine.h"

using namespace engine;
using spindle::PanelAnimations;
using spindle::ShowHidable;
using spindle::ShowState;

namespace {

// The two lengths differ so that the frame counts tell which clip ran: about 31 frames for showing
// and 16 for hiding.
constexpr float kShowSeconds = 0.5f;
constexpr float kHideSeconds = 0.25f;

// Counts what the panel reports.
class Probe : public ShowHidable {
public:
    // The hooks are counted apart from the callbacks passed to Show and Hide, since both must fire
    // once per completed transition.
    int showHooks = 0, hideHooks = 0;
    std::vector<bool> changes;
    void Awake() override {
        // Subscribed in Awake, which runs inside AddComponent because the object is still active
        // then, so the listener is in place before any test uses the panel.
        ShowStateChanged.Add([this](ShowHidable* sender, bool v) {
            EXPECT_EQ(sender, this);
            changes.push_back(v);
        });
    }
    // Opens the protected state setter to the tests, so that a state can be set without the guards
    // in Show and Hide.
    void Set(ShowState s) { SetCurrentShowState(s); }

protected:
    void OnShowCompleted() override { ++showHooks; }
    void OnHideCompleted() override { ++hideHooks; }
};

std::shared_ptr<const AnimatorController> TestController() {
    auto show = std::make_shared<AnimationClip>("Show");
    // Scale grows from 0.5 to 1 on show, and the hide clip runs the same range backwards in half
    // the time.
    show->AddCurve("", "scale", AnimationCurve::Linear(0, 0.5f, kShowSeconds, 1));
    auto hide = std::make_shared<AnimationClip>("Hide");
    hide->AddCurve("", "scale", AnimationCurve::Linear(0, 1, kHideSeconds, 0.5f));
    return PanelAnimations::Make("test", show, hide);
}

class ShowHidableTest : public testing_support::EngineTest {
protected:
    // A hidden panel, as scenes hold them; with or without an animator.
    Probe* MakePanel(bool animated) {
        auto* go = GameObject::Create("Panel");
        auto* p = go->AddComponent<Probe>();
        if (animated) {
            auto* a = go->AddComponent<Animator>();
            a->SetController(TestController());
            p->anim = a;
        }
        go->SetActive(false);
        // Discards anything recorded while the panel was built and switched off, so each test
        // compares against its own events only.
        p->changes.clear();
        return p;
    }
    // Ticks until `pred` holds; returns the frames it took, or -1.
    template <typename Pred>
    int TickUntil(Pred pred, int maxFrames = 200) {
        // Ticks before testing, so the smallest result is 1 even if the condition already held.
        // The default limit of 200 frames is about 3.3 s, far beyond both clips, and the -1 then
        // fails the frame comparison instead of hanging the test.
        for (int f = 1; f <= maxFrames; ++f) {
            Tick();
            if (pred()) return f;
        }
        return -1;
    }
};

TEST_F(ShowHidableTest, InstantTransitionsCompleteInsideTheCall) {
    struct Case {
        bool animator;
        bool animate;
    };
    // The second case asks for animation on a panel that has no animator and must still finish at
    // once. The remaining combination, an animator with animation, takes time and has its own
    // tests below.
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "animator " << c.animator << " animate " << c.animate);
        Probe* p = MakePanel(c.animator);
        int shown = 0, hidden = 0;
        p->Show(c.animate, [&] { ++shown; });
        EXPECT_TRUE(p->gameObject()->ActiveSelf());
        EXPECT_EQ(p->CurrentShowState(), ShowState::Show);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(p->showHooks, 1);
        p->Hide(c.animate, [&] { ++hidden; });
        EXPECT_FALSE(p->gameObject()->ActiveSelf());
        EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(p->hideHooks, 1);
        EXPECT_EQ(p->changes, (std::vector<bool>{true, false}));
        // Extra frames show that nothing is left pending that would call either callback a second
        // time.
        Tick(3);
        EXPECT_EQ(shown + hidden, 2);
        // Destroy takes effect at the end of a frame, so the tick clears this panel away before
        // the next case builds its own.
        Destroy(p->gameObject());
        Tick();
    }
}

TEST_F(ShowHidableTest, AnimatedShowWaitsForTheShowStateToPlayOut) {
    Probe* p = MakePanel(true);
    int calls = 0;
    p->Show(true, [&] { ++calls; });
    EXPECT_TRUE(p->gameObject()->ActiveSelf());
    EXPECT_EQ(p->CurrentShowState(), ShowState::ShowAnimation);
    // The change event marks the object becoming visible, so it fires when the animation starts.
    // The callback and the hook wait for its end.
    EXPECT_EQ(p->changes, std::vector<bool>{true});
    EXPECT_EQ(calls, 0);
    const int frames = TickUntil([&] { return calls > 0; });
    // 0.99 of 0.5 s at 60 frames a second, plus the frame that uses the trigger.
    EXPECT_NEAR(frames, 31, 1);
    EXPECT_EQ(p->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(p->showHooks, 1);
    Tick(30);
    EXPECT_EQ(calls, 1);
    // The helper removed itself.
    EXPECT_EQ(p->GetComponent<spindle::SimpleRoutine>(), nullptr);
}

TEST_F(ShowHidableTest, AnimatedHideKeepsTheObjectAndRaisesNoChangeUntilItEnds) {
    Probe* p = MakePanel(true);
    p->Show(false);
    // Clears the event raised by the instant Show, leaving the list to hold just what Hide
    // reports.
    p->changes.clear();
    int calls = 0;
    p->Hide(true, [&] { ++calls; });
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    EXPECT_TRUE(p->gameObject()->ActiveSelf());
    EXPECT_TRUE(p->changes.empty());
    const int frames = TickUntil([&] { return calls > 0; });
    // 0.99 of 0.25 s is 0.2475 s, or 14.85 frames, so the 15th frame passes it; one more frame
    // uses the trigger, giving 16.
    EXPECT_NEAR(frames, 16, 1);
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
    EXPECT_EQ(p->changes, std::vector<bool>{false});
    EXPECT_EQ(p->hideHooks, 1);
}

TEST_F(ShowHidableTest, ShowOnAShowingPanelAndHideOnAHiddenOneDoNothing) {
    // Without an animator, the first Show completes at once and the repeats meet a fully shown
    // panel. With one, they meet a panel still animating in. Both must ignore the repeats.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        Probe* p = MakePanel(animated);
        int calls = 0;
        // The panel is already hidden, so the callback is dropped, not called early. Code that
        // waits for it would wait forever.
        p->Hide(true, [&] { ++calls; });
        EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);

        p->Show(true);
        // Showing, still animating in, and fully shown: no callback either way.
        p->Show(true, [&] { ++calls; });
        p->Show(false, [&] { ++calls; });
        // 60 frames are 1 s, twice the length of the show clip, so the animated panel has settled
        // before the second round of calls.
        Tick(60);
        ASSERT_EQ(p->CurrentShowState(), ShowState::Show);
        p->Show(true, [&] { ++calls; });
        p->Show(false, [&] { ++calls; });
        Tick(60);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(p->showHooks, 1);
        EXPECT_EQ(p->changes, std::vector<bool>{true});
        Destroy(p->gameObject());
        Tick();
    }
}

TEST_F(ShowHidableTest, ShowDuringHideAnimationIsIgnored) {
    Probe* p = MakePanel(true);
    p->Show(false);
    int shown = 0, hidden = 0;
    p->Hide(true, [&] { ++hidden; });
    Tick(5);
    // The object stays on until the hide clip ends, so the panel still counts as showing and the
    // request is dropped, not queued. A caller that wants the panel back has to ask again after
    // the hide completes.
    p->Show(true, [&] { ++shown; });
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    TickUntil([&] { return hidden > 0; });
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
}

TEST_F(ShowHidableTest, AnObjectSwitchedOnDirectlyCountsAsShowing) {
    Probe* p = MakePanel(false);
    p->gameObject()->SetActive(true);
    // Showing follows the object's active flag, while the state changes only through the setter,
    // so the two can disagree. Show and Hide go by the flag here: Show does nothing although the
    // state is Hide, and Hide still runs.
    EXPECT_TRUE(p->Showing());
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
    int calls = 0;
    p->Show(false, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
    // Hide works from there and leaves the same way.
    p->Hide(false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p->Showing());
}

TEST_F(ShowHidableTest, StateSetterOnlyMovesTheObjectWhereTheTableSays) {
    Probe* p = MakePanel(false);
    // HideAnimation leaves the active flag alone, whether the object is off, as here, or on, as
    // below. ShowAnimation and Show switch the object on, and Hide switches it off.
    p->Set(ShowState::HideAnimation);  // leaves the object as it is
    EXPECT_FALSE(p->Showing());
    p->Set(ShowState::ShowAnimation);
    EXPECT_TRUE(p->Showing());
    p->Set(ShowState::HideAnimation);
    EXPECT_TRUE(p->Showing());
    p->Set(ShowState::Hide);
    EXPECT_FALSE(p->Showing());
    p->SetShowing(false);  // no change, no event
    p->Set(ShowState::Show);
    EXPECT_TRUE(p->Showing());
    // Only real changes of the flag are reported: true from ShowAnimation, false from Hide and
    // true from Show. The two HideAnimation steps and the repeated SetShowing(false) add nothing.
    EXPECT_EQ(p->changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ShowHidableTest, DeactivatingThePanelMidAnimationMeansTheCompletionNeverComes) {
    Probe* p = MakePanel(true);
    int calls = 0;
    p->Show(true, [&] { ++calls; });
    Tick(5);
    p->gameObject()->SetActive(false);
    Tick();
    // Switching the object off ends the helper's wait and removes it. Switching the object on
    // again does not start a new wait, so the state stays at ShowAnimation and the callback is
    // lost, even after 90 frames, three times the clip's length.
    EXPECT_EQ(p->GetComponent<spindle::SimpleRoutine>(), nullptr);
    p->gameObject()->SetActive(true);
    Tick(90);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p->CurrentShowState(), ShowState::ShowAnimation);
}

TEST_F(ShowHidableTest, AnAnimatorWithoutTheStateNeverCompletes) {
    auto* go = GameObject::Create("Panel");
    auto* p = go->AddComponent<Probe>();
    auto* a = go->AddComponent<Animator>();
    auto only = std::make_shared<AnimatorController>("idle");
    // Completion depends on the animator reaching the show state and playing it out. This
    // controller has just Idle, so in the 120 frames, or 2 s, the panel stays in ShowAnimation. A
    // controller given to a panel therefore needs that state.
    only->AddState("Idle", nullptr);
    a->SetController(only);
    p->anim = a;
    go->SetActive(false);
    int calls = 0;
    p->Show(true, [&] { ++calls; });
    Tick(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(p->CurrentShowState(), ShowState::ShowAnimation);
}

TEST_F(ShowHidableTest, DependObjectsFollowThePanel) {
    Probe* p = MakePanel(false);
    auto* shade = GameObject::Create("Shade");
    auto* gone = GameObject::Create("Gone");
    shade->SetActive(false);
    p->dependObjects = {shade, gone};
    // Destroyed after being listed, so the panel holds an entry whose object is gone. Show and
    // Exit must skip it and still switch the other one.
    Destroy(gone);
    Tick();
    p->Show(false);
    EXPECT_TRUE(shade->ActiveSelf());
    p->Exit();  // no animator: instant
    EXPECT_FALSE(shade->ActiveSelf());
    EXPECT_FALSE(p->Showing());
}

TEST_F(ShowHidableTest, ExitHidesWithTheAnimation) {
    Probe* p = MakePanel(true);
    p->Show(false);
    // Exit takes no arguments and asks for the animated hide, so with an animator the object stays
    // on until the clip ends.
    p->Exit();
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    TickUntil([&] { return !p->Showing(); });
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
}

}  // namespace
