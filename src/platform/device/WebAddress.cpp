#include "platform/device/WebAddress.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace spindle {

namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& Log() {
    static std::vector<std::string> v;
    return v;
}
bool& RecordFlag() {
    static bool record = std::getenv("SPINDLE_TEST") != nullptr;
    return record;
}
}  // namespace

bool WebAddress::Open(const std::string& url) {
    bool record;
    {
        std::lock_guard<std::mutex> g(Lock());
        Log().push_back(url);
        record = RecordFlag();
    }
    if (url.empty()) return false;
    if (record) {
        std::fprintf(stderr, "web address (recorded, not opened): %s\n", url.c_str());
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void WebAddress::SetRecordOnly(bool recordOnly) {
    std::lock_guard<std::mutex> g(Lock());
    RecordFlag() = recordOnly;
}

bool WebAddress::RecordOnly() {
    std::lock_guard<std::mutex> g(Lock());
    return RecordFlag();
}

std::vector<std::string> WebAddress::Opened() {
    std::lock_guard<std::mutex> g(Lock());
    return Log();
}

void WebAddress::ClearOpened() {
    std::lock_guard<std::mutex> g(Lock());
    Log().clear();
}

}  // namespace spindle
