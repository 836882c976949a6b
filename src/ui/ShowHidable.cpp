/*
 * Drives a panel through its show states and ties them to its object's active flag. Show and Hide
 * enter an animation state, then either go straight to Complete or let WaitForState call it once
 * the animator arrives. Complete enters the final state and runs the hook and the callback.
 * Deactivation ends pending waits, so their callbacks do not run.
 */
#include "ui/ShowHidable.h"

#include "engine/anim/Animator.h"
#include "ui/SimpleRoutine.h"

namespace spindle {

const int ShowHidable::SHOW_HASH = engine::Animator::StringToHash("Show");
const int ShowHidable::HIDE_HASH = engine::Animator::StringToHash("Hide");

const char* ToString(ShowState state) {
    switch (state) {
        case ShowState::ShowAnimation: return "ShowAnimation";
        case ShowState::Show: return "Show";
        case ShowState::HideAnimation: return "HideAnimation";
        case ShowState::Hide: return "Hide";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

bool ShowHidable::Showing() const { return gameObject()->ActiveSelf(); }

// Calling SetActive on the object directly skips the event, so changes that listeners must hear
// about go through here.
void ShowHidable::SetShowing(bool value) {
    if (gameObject()->ActiveSelf() == value) return;
    gameObject()->SetActive(value);
    ShowStateChanged.Invoke(this, value);
}

void ShowHidable::SetCurrentShowState(ShowState state) {
    if (state == currentShowState) return;
    const bool active = gameObject()->ActiveSelf();
    if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !active)
        SetShowing(true);
    else if (state == ShowState::Hide && active)
        SetShowing(false);
    // Stored after the switch above, so a ShowStateChanged handler still reads the previous state:
    // during a first Show, Showing() is true while CurrentShowState() is Hide.
    currentShowState = state;
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
    // A panel playing its hide animation is still active, so it counts as showing and this call is
    // ignored.
    if (Showing()) return;
    SetCurrentShowState(ShowState::ShowAnimation);
    if (animate && anim)
        WaitForState(SHOW_HASH, ShowState::Show, std::move(completed));
    else
        Complete(ShowState::Show, completed);
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
    if (!Showing()) return;
    SetCurrentShowState(ShowState::HideAnimation);
    if (animate && anim)
        WaitForState(HIDE_HASH, ShowState::Hide, std::move(completed));
    else
        Complete(ShowState::Hide, completed);
}

void ShowHidable::WaitForState(int stateHash, ShowState reached, std::function<void()> completed) {
    anim->SetTrigger(stateHash);
    engine::Ref<engine::Animator> animator = anim;
    engine::Ref<ShowHidable> self(this);
    SimpleRoutine* helper = SimpleRoutine::Create(gameObject(), true);
    std::erase_if(waits_, [](const engine::Ref<SimpleRoutine>& w) { return !w; });
    waits_.emplace_back(helper);
    helper->WaitUntil(
        [animator, stateHash] {
            if (!animator) return false;
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            // The name is checked as well as the time, because until the transition happens the
            // layer still reports the previous state, which may itself be past 0.99.
            return info.shortNameHash == stateHash && info.normalizedTime >= 0.99f;
        },
        [self, reached, completed = std::move(completed)] {
            if (ShowHidable* panel = self.Get()) panel->Complete(reached, completed);
        });
}

void ShowHidable::Complete(ShowState reached, const std::function<void()>& completed) {
    // State and active flag change first, so the hook and the callback of a hide already see the
    // panel as hidden.
    SetCurrentShowState(reached);
    if (reached == ShowState::Show)
        OnShowCompleted();
    else
        OnHideCompleted();
    if (completed) completed();
}

void ShowHidable::OnEnable() {
    for (auto& obj : dependObjects)
        if (obj) obj->SetActive(true);
}

void ShowHidable::OnDisable() {
    for (auto& obj : dependObjects)
        if (obj) obj->SetActive(false);
    // A deactivation stops the helpers' waits for good; drop them so repeated
    // interrupted shows do not pile up dead components.
    for (auto& wait : waits_)
        if (wait) engine::Destroy(wait.Get());
    waits_.clear();
}

}  // namespace spindle
