/*
 * Turns queued pointer events, keys and text into input state that holds still for one frame.
 * BeginFrame clears last frame's one-shot flags, polls the source, feeds events through Apply and
 * rebuilds touches_ from fingers_. It must run once per frame, before the state is read.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(int key) { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

void Input::Apply(const PointerEvent& e) {
    // Called as an event takes effect, so a held-back event is recorded in the frame that applies
    // it.
    if (recorder_) recorder_(e);
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.fingerId; });
    switch (e.action) {
        case PointerAction::Down:
            if (it == fingers_.end()) {
                fingers_.push_back({e.fingerId, e.position, e.position, true, true, false});
            } else {
                it->down = true;
                it->ended = false;
                it->began = true;
                // Resetting lastPos too keeps a reused finger from reporting a jump from its old
                // place.
                it->pos = it->lastPos = e.position;
            }
            break;
        case PointerAction::Move:
            if (it != fingers_.end()) it->pos = e.position;
            break;
        case PointerAction::Up:
            if (it != fingers_.end()) {
                it->pos = e.position;
                // Only marked here; the next BeginFrame removes the finger, which leaves one frame
                // to report Ended.
                it->ended = true;
            }
            break;
    }
    // Finger 0 doubles as the mouse.
    if (e.fingerId == 0) {
        mousePosition_ = e.position;
        if (e.action == PointerAction::Down) {
            mouseDown_ = true;
            mouseHeld_ = true;
        }
        if (e.action == PointerAction::Up) {
            mouseUp_ = true;
            mouseHeld_ = false;
        }
    }
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended; }),
                   fingers_.end());
    for (auto& f : fingers_) {
        f.began = false;
        // Set before new events arrive, so deltaPosition sums all of this frame's moves.
        f.lastPos = f.pos;
    }
    mouseDown_ = mouseUp_ = false;
    keysDown_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    text_ = std::move(pendingText_);
    pendingText_.clear();
    if (source_) source_->Poll(pending_);
    // A finger that goes down and up within one frame still shows Began, then
    // Ended the next frame, so no tap is lost.
    std::vector<PointerEvent> deferred;
    for (const auto& e : pending_) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.fingerId; });
        // Down and Up arriving together: Down applies and sets began, Up is held. Next frame began
        // is cleared, so the Up goes through.
        if (e.action == PointerAction::Up && it != fingers_.end() && it->began) {
            deferred.push_back(e);
            continue;
        }
        // Later events of the first held finger wait behind its Up, or a second Down would
        // overtake it.
        if (!deferred.empty() && e.fingerId == deferred.front().fingerId) {
            deferred.push_back(e);
            continue;
        }
        Apply(e);
    }
    pending_ = std::move(deferred);
    touches_.clear();
    for (const auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.lastPos;
        // Began outranks the rest, so a finger that lands and moves in one frame reports Began
        // with a nonzero delta.
        t.phase = f.began   ? TouchPhase::Began
                  : f.ended ? TouchPhase::Ended
                            : (f.pos != f.lastPos ? TouchPhase::Moved : TouchPhase::Stationary);
        touches_.push_back(t);
        // Without multi-touch only the longest-tracked finger is reported, though the others are
        // still followed.
        if (!multiTouch_) break;
    }
}

void Input::Reset() {
    touches_.clear();
    fingers_.clear();
    pending_.clear();
    pendingKeys_.clear();
    keysDown_.clear();
    pendingText_.clear();
    text_.clear();
    textInputActive_ = false;
    mouseHeld_ = mouseDown_ = mouseUp_ = false;
    // The source and recorder are dropped as well, so they must be set again after a reset.
    source_ = nullptr;
    recorder_ = nullptr;
    multiTouch_ = true;
}

}  // namespace engine
