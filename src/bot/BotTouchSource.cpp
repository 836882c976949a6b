/*
 * Turns the bot's gestures into queued pointer events that Input collects through Poll. down_
 * keeps them well formed: moves and lifts without a press are dropped.
 */
#include "bot/BotTouchSource.h"

namespace spindle::bot {

void BotTouchSource::Install() {
    engine::Input::SetSource(this);
    installed_ = true;
}

BotTouchSource::~BotTouchSource() {
    // A source that was never installed leaves Input's current one alone.
    if (installed_) engine::Input::SetSource(nullptr);
}

void BotTouchSource::Press(engine::Vector2 screen) {
    if (down_) Release();
    position_ = screen;
    down_ = true;
    queued_.push_back({0, engine::PointerAction::Down, screen});
}

void BotTouchSource::MoveTo(engine::Vector2 screen) {
    if (!down_) return;
    position_ = screen;
    queued_.push_back({0, engine::PointerAction::Move, screen});
}

void BotTouchSource::Release() {
    if (!down_) return;
    down_ = false;
    queued_.push_back({0, engine::PointerAction::Up, position_});
}

void BotTouchSource::Poll(std::vector<engine::PointerEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    // Cleared so that no event is delivered twice.
    queued_.clear();
}

}  // namespace spindle::bot
