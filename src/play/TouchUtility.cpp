#include "play/TouchUtility.h"

#include "engine/ui/EventSystem.h"

namespace spindle {

bool TouchUtility::TouchedUI(int fingerId) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject(fingerId);
}

}  // namespace spindle
