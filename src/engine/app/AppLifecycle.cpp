#include "engine/app/AppLifecycle.h"

namespace engine {

Event<bool>& AppLifecycle::OnPause() {
    static Event<bool> e;
    return e;
}

Event<bool>& AppLifecycle::OnFocus() {
    static Event<bool> e;
    return e;
}

}  // namespace engine
