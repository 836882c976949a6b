#pragma once
// The bot's finger: one pointer (finger 0, which is also the mouse) that is
// pressed, moved and lifted. Gestures queued during a frame reach Input at
// the start of the next one, through the same path a platform's touches take.
#include <vector>

#include "engine/input/Input.h"

namespace spindle::bot {

class BotTouchSource : public engine::TouchSource {
public:
    // Installs itself as Input's extra source; the destructor removes it.
    void Install();
    ~BotTouchSource() override;

    // Puts the finger down at `screen` (lifting it first if it is down).
    void Press(engine::Vector2 screen);
    // Slides the held finger to `screen`; ignored while the finger is up.
    void MoveTo(engine::Vector2 screen);
    // Lifts the finger where it is.
    void Release();

    bool IsDown() const { return down_; }
    // Where the finger is (or was last lifted), screen pixels from the bottom left.
    engine::Vector2 Position() const { return position_; }

    void Poll(std::vector<engine::PointerEvent>& out) override;

private:
    std::vector<engine::PointerEvent> queued_;
    engine::Vector2 position_{0, 0};
    bool down_ = false;
    bool installed_ = false;
};

}  // namespace spindle::bot
