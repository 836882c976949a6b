#pragma once
// The analytics, remote-configuration and crash-report service. On a desktop it
// is local: events are appended as JSON lines to analytics/events.jsonl in the
// data folder, remote values come from remote_config.json there (or a file
// given on the command line), crash reports go to crashes/.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace spindle::platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class AnalyticsService {
public:
    // Opens the service on `dataDir`; `remoteConfigPath` empty means dataDir/remote_config.json.
    static void Configure(const std::string& dataDir, const std::string& remoteConfigPath = {});
    static AnalyticsService& Get();

    // Whether the service can be used (false when its folder cannot be written).
    bool Available() const { return available_; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
    void SetUserProperty(const std::string& name, const std::string& value);
    // Remote configuration: loads the file; false when it is missing, unreadable,
    // larger than REMOTE_CONFIG_MAX_BYTES or nested deeper than
    // REMOTE_CONFIG_MAX_DEPTH (the values already in force then stay).
    bool FetchRemoteConfig();
    static constexpr size_t REMOTE_CONFIG_MAX_BYTES = 1u << 20;
    static constexpr int REMOTE_CONFIG_MAX_DEPTH = 64;
    // Every top-level key of a remote document with its value as text; nullopt
    // when the document is not an object.
    static std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const nlohmann::json& doc,
                                                                               std::string* error);
    std::optional<std::string> RemoteValue(const std::string& key) const;
    // Writes one crash report file; returns its path.
    std::string ReportCrash(const std::string& message);
    const std::string& EventsPath() const { return eventsPath_; }
    // Fails switching for tests and --analytics off.
    void SetAvailable(bool on) { available_ = on; }

private:
    std::string dataDir_, remotePath_, eventsPath_;
    bool available_ = false;
    std::map<std::string, std::string> remote_;
    std::map<std::string, std::string> userProperties_;
    mutable std::mutex lock_;
};

}  // namespace spindle::platform
