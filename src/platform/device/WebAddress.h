#pragma once
// Opens a web address in the device's browser or store app (SDL_OpenURL). In
// a headless run or a test nothing is opened: the address is recorded, and
// the run's log says so.
#include <string>
#include <vector>

namespace spindle {

class WebAddress {
public:
    // False when the system could not open it (recorded opens always succeed).
    static bool Open(const std::string& url);
    // Record instead of opening (headless runs, tests).
    static void SetRecordOnly(bool recordOnly);
    static bool RecordOnly();
    // Every address asked for in this run, in order.
    static std::vector<std::string> Opened();
    static void ClearOpened();
};

}  // namespace spindle
