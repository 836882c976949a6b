// libFuzzer target for the remote-configuration reader: any bytes are read
// within the limits or refused with a reason, and whatever is read hands over
// every top-level value as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/JsonReader.h"
#include "platform/analytics/AnalyticsService.h"

using spindle::platform::AnalyticsService;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto doc = engine::JsonReader::Parse(
        text, {AnalyticsService::REMOTE_CONFIG_MAX_BYTES, AnalyticsService::REMOTE_CONFIG_MAX_DEPTH}, &why);
    if (!doc) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (engine::JsonReader::NestingDepth(text, 1000) > AnalyticsService::REMOTE_CONFIG_MAX_DEPTH) __builtin_trap();
    const auto values = AnalyticsService::ParseRemoteConfig(*doc, &why);
    if (values && values->size() != doc->size()) __builtin_trap();
    return 0;
}
