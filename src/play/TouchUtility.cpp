/*
 * Asks the current event system whether a finger is over the interface, and answers no when there
 * is no event system.
 */
#include "play/TouchUtility.h"

#include "engine/ui/EventSystem.h"

namespace spindle {

bool TouchUtility::TouchedUI(int fingerId) {
    auto* es = engine::EventSystem::Current();
    return es && es->IsPointerOverUI(fingerId);
}

}  // namespace spindle
