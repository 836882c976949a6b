#pragma once
// Touches and the mouse for this frame. Platforms and the player bot feed raw
// pointer events; the engine turns them into per-frame touch phases. The mouse
// and finger 0 are one pointer, so desktop play and injected touches look the
// same to game code.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // since last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

// Key codes as the platform reports them (SDL's values).
enum Key : int { KeyEscape = 27, KeyBackspace = 8, KeyReturn = 13, KeyF9 = 0x40000042 };

struct PointerEvent {
    int fingerId = 0;
    PointerAction action = PointerAction::Down;
    Vector2 position;  // screen pixels, origin bottom left
};

// Something that produces pointer events each frame (the bot, a replay, a test).
class TouchSource {
public:
    virtual ~TouchSource() = default;
    virtual void Poll(std::vector<PointerEvent>& out) = 0;
};

class Input {
public:
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& Touches() { return touches_; }
    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    static bool GetMouseButton(int button) { return button == 0 && mouseHeld_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && mouseDown_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && mouseUp_; }
    static Vector2 MousePosition() { return mousePosition_; }

    // Platform side: queue a raw event for the next frame.
    static void Push(const PointerEvent& e) { pending_.push_back(e); }
    // Key presses by SDL keycode, for desktop shortcuts.
    static void PushKey(int key) { pendingKeys_.push_back(key); }
    static bool GetKeyDown(int key);
    // Text typed this frame (UTF-8), for a focused input field.
    static const std::string& TextInput() { return text_; }
    static void PushText(const std::string& utf8) { pendingText_ += utf8; }
    // Asks the platform for text events (and the on-screen keyboard on phones).
    static void SetTextInputActive(bool on) { textInputActive_ = on; }
    static bool TextInputActive() { return textInputActive_; }
    // An extra source polled each frame (the bot, a replay); nullptr removes it.
    static void SetSource(TouchSource* source) { source_ = source; }
    // Every event applied in a frame, for recording.
    static void SetRecorder(std::function<void(const PointerEvent&)> r) { recorder_ = std::move(r); }

    // Engine: apply queued events and compute this frame's phases.
    static void BeginFrame();
    static void Reset();

private:
    static void Apply(const PointerEvent& e);
    struct Finger {
        int id;
        Vector2 pos, lastPos;
        bool down, began, ended;
    };
    static inline std::vector<Touch> touches_;
    static inline std::vector<Finger> fingers_;
    static inline std::vector<PointerEvent> pending_;
    static inline std::vector<int> pendingKeys_, keysDown_;
    static inline std::string pendingText_, text_;
    static inline bool textInputActive_ = false;
    static inline bool multiTouch_ = true;
    static inline bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    static inline Vector2 mousePosition_{0, 0};
    static inline TouchSource* source_ = nullptr;
    static inline std::function<void(const PointerEvent&)> recorder_;
};

}  // namespace engine
