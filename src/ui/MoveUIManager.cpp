/*
 * Looks up slide records by name and starts one tween per match, with MoveX and MoveY sharing Move
 * and differing only in the axis index.
 */
#include "ui/MoveUIManager.h"

#include "engine/ui/RectTransform.h"

namespace spindle {

void MoveUIManager::MoveX(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd) {
    Move(name, element, startOrEnd, 0);
}

void MoveUIManager::MoveY(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd) {
    Move(name, element, startOrEnd, 1);
}

void MoveUIManager::Move(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd, int axis) {
    if (!element) return;
    // The tween outlives this call, so its callbacks hold a Ref and check it each time in case the
    // element has gone.
    engine::Ref<engine::RectTransform> target(element);
    for (const MoveUI& m : moveUI) {
        if (m.name != name) continue;
        const float to = startOrEnd == StartOrEnd::start ? m.start : m.end;
        engine::Tweens::To(
            element, [target, axis] { return target ? target->AnchoredPosition()[axis] : 0.0f; },
            [target, axis](float v) {
                if (!target) return;
                // Reads the position afresh and replaces one component, so an x slide and a y
                // slide can run together.
                engine::Vector2 p = target->AnchoredPosition();
                p[axis] = v;
                target->SetAnchoredPosition(p);
            },
            to, m.duration)
            ->SetEase(m.easeType);
    }
}

}  // namespace spindle
