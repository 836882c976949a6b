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
    // Remote configuration: loads the file; false when it is missing or unreadable.
    bool FetchRemoteConfig();
    std::optional<std::string> RemoteValue(const std::string& key) const;
    // Why the last fetch failed ("" when it succeeded or there was no file).
    std::string LastFetchError() const;
    // Writes one crash report file; returns its path.
    std::string ReportCrash(const std::string& message);
    const std::string& EventsPath() const { return eventsPath_; }
    // Fails switching for tests and --analytics off.
    void SetAvailable(bool on) { available_ = on; }

private:
    std::string dataDir_, remotePath_, eventsPath_;
    bool available_ = false;
    std::map<std::string, std::string> remote_;
    std::string fetchError_;
    std::map<std::string, std::string> userProperties_;
    mutable std::mutex lock_;
};

}  // namespace spindle::platform
