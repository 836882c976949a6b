#pragma once
// The application's trips to the background and back, and the window's
// focus, as the platform reports them (a phone's background and foreground
// events; a desktop window losing and regaining focus). Raised on the main
// thread while events are pumped, before the frame's updates.
#include "engine/core/Event.h"

namespace engine {

class AppLifecycle {
public:
    // true: the app goes to the background; false: it is back in front.
    static Event<bool>& OnPause();
    // true: the window gained focus; false: it lost it.
    static Event<bool>& OnFocus();
    static void NotifyPause(bool paused) { OnPause().Invoke(paused); }
    static void NotifyFocus(bool focused) { OnFocus().Invoke(focused); }
};

}  // namespace engine
