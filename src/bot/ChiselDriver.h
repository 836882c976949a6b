#pragma once
// Drags a tool along planned legs with the bot's finger, as a player guides
// a chisel: grab it where it is drawn, then each frame slide the finger so
// the tool heads for the next point. The tool may move less than the finger
// (its per-frame limits, tighter in contact): the finger learns the limit
// from what the tool did and keeps to it, and lets go and grabs again when
// it has got too far ahead or the tool stops answering.
#include <vector>

#include "bot/BotTouchSource.h"
#include "bot/CarvePlanner.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace spindle::bot {

class ChiselDriver {
public:
    // Frames without motion before the finger is lifted and the tool grabbed again.
    static constexpr int STALL_FRAMES = 6;
    static constexpr float ARRIVED = 1e-4f;
    // The finger lets go once it is this far (world units) ahead of the tool.
    static constexpr float MAX_LEAD = 0.2f;
    static constexpr float MIN_STEP = 0.002f;

    ChiselDriver(BotTouchSource& finger, engine::Transform* tool, std::vector<CarveLeg> legs);

    // One frame: queues the finger's gesture. False once every leg is done
    // (the finger is lifted then) or the tool is gone.
    bool Step();
    bool Done() const { return leg_ >= legs_.size(); }
    size_t LegIndex() const { return leg_; }
    int Regrabs() const { return regrabs_; }
    // Lifts the finger (for a pause: the next Step grabs again).
    void LetGo();

private:
    bool Grab();
    engine::Vector2 ToolPosition() const;

    BotTouchSource& finger_;
    engine::Ref<engine::Transform> tool_;
    std::vector<CarveLeg> legs_;
    size_t leg_ = 0;
    bool holding_ = false;
    engine::Vector2 grabOffset_{0, 0};
    engine::Vector2 fingerWorld_{0, 0};
    engine::Vector2 lastTool_{0, 0};
    bool commanded_ = false;
    float commandedLength_ = 0;
    float limit_ = MIN_STEP;  // the step the tool is seen to follow
    int stalled_ = 0;
    int regrabs_ = 0;
};

}  // namespace spindle::bot
