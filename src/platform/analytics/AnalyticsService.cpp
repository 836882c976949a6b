#include "platform/analytics/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/JsonReader.h"

namespace spindle::platform {

namespace fs = std::filesystem;

namespace {
AnalyticsService& Instance() {
    static AnalyticsService service;
    return service;
}
}  // namespace

void AnalyticsService::Configure(const std::string& dataDir, const std::string& remoteConfigPath) {
    auto& s = Instance();
    std::lock_guard<std::mutex> guard(s.lock_);
    s.dataDir_ = dataDir;
    s.remotePath_ = remoteConfigPath.empty() ? (fs::path(dataDir) / "remote_config.json").string() : remoteConfigPath;
    std::error_code ec;
    // The error code overload reports failure through ec. A folder that already exists is no
    // error, so later runs on the same data stay available.
    fs::create_directories(fs::path(dataDir) / "analytics", ec);
    s.eventsPath_ = (fs::path(dataDir) / "analytics" / "events.jsonl").string();
    s.available_ = !ec;
}

AnalyticsService& AnalyticsService::Get() { return Instance(); }

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    if (!available_) return;
    // Parameters keep the order the caller gave them.
    nlohmann::ordered_json line;
    line["event"] = name;
    line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Each value keeps its own type: an integer 5 is written as 5, a string as "5". A repeated
    // name overwrites the earlier value.
    for (const auto& param : params) std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    line["params"] = std::move(p);
    // The line is built before the lock is taken, so the lock covers just the append.
    std::lock_guard<std::mutex> guard(lock_);
    std::ofstream out(eventsPath_, std::ios::app);
    out << line.dump() << '\n';
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock_);
    userProperties_[name] = value;
}

std::optional<std::map<std::string, std::string>> AnalyticsService::ParseRemoteConfig(const nlohmann::json& doc,
                                                                                      std::string* error) {
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // The service hands every value over as text.
    for (const auto& [key, value] : doc.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

bool AnalyticsService::FetchRemoteConfig() {
    std::error_code ec;
    if (!fs::exists(remotePath_, ec)) return false;
    std::string why;
    auto doc = engine::JsonReader::ReadFile(remotePath_, {REMOTE_CONFIG_MAX_BYTES, REMOTE_CONFIG_MAX_DEPTH}, &why);
    auto values = doc ? ParseRemoteConfig(*doc, &why) : std::nullopt;
    if (!values) {
        // A bad download must not stop the game: the values in force stay.
        std::fprintf(stderr, "remote configuration %s refused: %s; defaults kept\n", remotePath_.c_str(), why.c_str());
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    remote_ = std::move(*values);
    return true;
}

std::optional<std::string> AnalyticsService::RemoteValue(const std::string& key) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = remote_.find(key);
    if (it == remote_.end()) return std::nullopt;
    return it->second;
}

std::string AnalyticsService::ReportCrash(const std::string& message) {
    std::error_code ec;
    const fs::path dir = fs::path(dataDir_.empty() ? "." : dataDir_) / "crashes";
    fs::create_directories(dir, ec);
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const fs::path file = dir / ("crash-" + std::to_string(stamp) + ".txt");
    std::ofstream out(file);
    out << message << '\n';
    std::fprintf(stderr, "crash report: %s\n", message.c_str());
    return file.string();
}

}  // namespace spindle::platform
