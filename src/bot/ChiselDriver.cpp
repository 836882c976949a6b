#include "bot/ChiselDriver.h"

#include "bot/ScreenTargets.h"

namespace spindle::bot {

using engine::Vector2;

ChiselDriver::ChiselDriver(BotTouchSource& finger, engine::Transform* tool, std::vector<CarveLeg> legs)
    : finger_(finger), tool_(tool), legs_(std::move(legs)) {}

Vector2 ChiselDriver::ToolPosition() const {
    const engine::Vector3 p = tool_->Position();
    return {p.x, p.y};
}

void ChiselDriver::LetGo() {
    finger_.Release();
    holding_ = false;
    commanded_ = false;
}

bool ChiselDriver::Grab() {
    const Vector2 tool = ToolPosition();
    // By the handle, as a player holds a chisel.
    const auto at = ScreenTargets::ToolHoldPoint(*tool_, "Hilt");
    if (!at) return false;
    const auto world = ScreenTargets::ToWorld(*at);
    if (!world) return false;
    finger_.Press(*at);
    fingerWorld_ = Vector2(world->x, world->y);
    grabOffset_ = fingerWorld_ - tool;
    holding_ = true;
    commanded_ = false;
    stalled_ = 0;
    limit_ = legs_.empty() ? MIN_STEP : legs_[std::min(leg_, legs_.size() - 1)].step;
    return true;
}

bool ChiselDriver::Step() {
    if (!tool_) {
        finger_.Release();
        return false;
    }
    const Vector2 tool = ToolPosition();
    if (holding_ && commanded_) {
        // What the tool did with the last move tells its current limit.
        const float moved = glm::length(tool - lastTool_);
        if (moved < commandedLength_ * 0.98f) {
            limit_ = std::max(moved, MIN_STEP);
        } else {
            limit_ *= 1.05f;
        }
        // A tool that no longer follows (a lost grab, a swap), or a finger
        // that has run too far ahead of it, is let go and grabbed again.
        stalled_ = moved < 1e-6f ? stalled_ + 1 : 0;
        const Vector2 lead = fingerWorld_ - (tool + grabOffset_);
        if (stalled_ >= STALL_FRAMES || glm::length(lead) > MAX_LEAD) {
            LetGo();
            ++regrabs_;
            return true;
        }
    }
    while (leg_ < legs_.size() && glm::length(legs_[leg_].to - tool) < ARRIVED) ++leg_;
    if (leg_ >= legs_.size()) {
        LetGo();
        return false;
    }
    if (!holding_) {
        Grab();
        return true;
    }
    const CarveLeg& leg = legs_[leg_];
    // The tool moves by the finger's motion cut to its limit, and what is cut
    // off is lost, so the finger moves no faster than the tool can follow.
    limit_ = std::min(limit_, leg.step);
    Vector2 move = leg.to - tool;
    const float len = glm::length(move);
    if (len > limit_) move *= limit_ / len;
    commandedLength_ = glm::length(move);
    fingerWorld_ += move;
    const auto screen = ScreenTargets::FromWorld({fingerWorld_, 0});
    if (!screen) return true;
    finger_.MoveTo(*screen);
    lastTool_ = tool;
    commanded_ = true;
    return true;
}

}  // namespace spindle::bot
