#pragma once
// The animated panel base: its object is active while the panel shows and
// inactive once it is hidden. With an animator, Show and Hide fire the "Show"
// and "Hide" triggers and complete when that state has played to 0.99;
// without one (or with animate false) they complete inside the call.
// Lifecycle: OnEnable / OnDisable switch the depend objects with the panel;
// subclasses that override them call the base first.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace spindle {

class SimpleRoutine;

enum class ShowState : int32_t { ShowAnimation = 0, Show = 1, HideAnimation = 2, Hide = 3 };

const char* ToString(ShowState state);

class ShowHidable;

// What callers may do with any panel.
class IShowHideable {
public:
    using ShowStateHandler = std::function<void(ShowHidable* sender, bool showing)>;
    virtual ~IShowHideable() = default;
    virtual engine::Event<ShowHidable*, bool>::Token AddShowStateChanged(ShowStateHandler handler) = 0;
    virtual void RemoveShowStateChanged(engine::Event<ShowHidable*, bool>::Token token) = 0;
    virtual bool Showing() const = 0;
    virtual ShowState CurrentShowState() const = 0;
    virtual void Show(bool animate, std::function<void()> onFinished = {}) = 0;
    virtual void Hide(bool animate, std::function<void()> onFinished = {}) = 0;
};

class ShowHidable : public engine::Component, public IShowHideable {
public:
    // Animator hashes of "Show" and "Hide", used as trigger and as state names.
    static const int SHOW_HASH;
    static const int HIDE_HASH;

    // Raised when Showing changes the object's active flag; the bool is the new value.
    engine::Event<ShowHidable*, bool> ShowStateChanged;

    // Scene data. Without an animator every show and hide is instant.
    engine::Ref<engine::Animator> anim;
    // Switched on and off together with the panel.
    std::vector<engine::Ref<engine::GameObject>> dependObjects;

    engine::Event<ShowHidable*, bool>::Token AddShowStateChanged(ShowStateHandler handler) override {
        return ShowStateChanged.Add(std::move(handler));
    }
    void RemoveShowStateChanged(engine::Event<ShowHidable*, bool>::Token token) override {
        ShowStateChanged.Remove(token);
    }

    // Whether the panel's object is active (its own flag).
    bool Showing() const override;
    // Activates or deactivates the object and raises ShowStateChanged, only on a change.
    void SetShowing(bool value);
    ShowState CurrentShowState() const override { return currentShowState; }

    // Already showing: returns at once and `completed` never runs.
    void Show(bool animate, std::function<void()> completed = {}) override;
    // Already hidden: returns at once and `completed` never runs.
    void Hide(bool animate, std::function<void()> completed = {}) override;
    // Animated hide, for close buttons.
    void Exit() { Hide(true, {}); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Hooks for panels, run before the caller's completion.
    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}
    // Moving into ShowAnimation or Show activates the object, into Hide
    // deactivates it; HideAnimation leaves it as it is.
    void SetCurrentShowState(ShowState state);

    ShowState currentShowState = ShowState::Hide;

private:
    // Fires `trigger`, then polls once a frame, from this frame on, until the
    // animator's layer 0 is in that state at normalised time 0.99 or more.
    void WaitForState(int stateHash, ShowState reached, std::function<void()> completed);
    // Enters Show or Hide, runs the hook, then `completed`.
    void Complete(ShowState reached, const std::function<void()>& completed);

    // Helpers waiting for this panel; a deactivation ends their wait for good.
    std::vector<engine::Ref<SimpleRoutine>> waits_;
};

}  // namespace spindle
