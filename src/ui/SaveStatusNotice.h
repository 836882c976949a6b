#pragma once
// Tells the player when progress cannot be saved, once per spell of failing
// writes ("Progress cannot be saved: the disk is full"), and retries the
// unwritten values every few seconds until the disk takes them.
#include <string>

namespace spindle {

class SaveStatusNotice {
public:
    static constexpr float RETRY_SECONDS = 2.0f;
    // Once a frame with the frame's real time; cheap while writes succeed.
    static void Tick(float dt);
    // The message for a failure reason.
    static std::string Message(const std::string& reason);
    // Whether the current spell of failures has been shown (tests).
    static bool Told();
};

}  // namespace spindle
