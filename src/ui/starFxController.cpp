/*
 * Counts down in Update and switches on one effect each time the delay runs out; Reset hides the
 * effects and restarts the count.
 */
#include "ui/starFxController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace spindle {

void starFxController::Reset() {
    for (size_t i = 0; i < starFX.size() && i < 3; ++i)
        if (auto* go = starFX[i].Get()) go->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::Update() {
    if (isEnd) return;
    currentDelay -= engine::Time::DeltaTime();
    if (currentDelay > 0) return;
    // With ea = 3, reveals come after one, two and three delays; isEnd follows after a fourth.
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    if (currentEa >= 0 && static_cast<size_t>(currentEa) < starFX.size())
        if (auto* go = starFX[static_cast<size_t>(currentEa)].Get()) go->SetActive(true);
    ++currentEa;
}

}  // namespace spindle
