#include "lathe/ToolMotion.h"

#include "engine/core/Time.h"

namespace spindle {

engine::Routine ContactWatchdog(engine::Ref<engine::Transform> tool, const MovedMark& mark, float timeout,
                                std::function<bool()> contacting, std::function<void()> endContact) {
    float countdown = timeout;
    engine::Vector3 seen = tool ? tool->Position() : engine::Vector3(0);
    while (tool) {
        const engine::Vector3 now = tool->Position();
        if (mark.IsSet(*tool) || now != seen) countdown = timeout;
        seen = now;
        countdown -= engine::Time::DeltaTime();
        if (countdown < 0 && contacting()) endContact();
        co_await engine::NextFrame();
    }
}

}  // namespace spindle
