/*
 * Sends events and user properties to the analytics service and copies its remote settings into
 * the game. Start runs StartUp, which first opens the way for logging and then, if the fetch
 * works, lets ApplyRemoteValues overwrite the tunable values in AdsManager and Utility. Two flags
 * guard this: isSdkInitSuccess_ for sending and remoteFetched_ for reading. Until they are set,
 * events are dropped and the getters hand back the caller's default.
 */
#include "services/AnalyticsManager.h"

#include <charconv>
#include <cstdlib>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "services/AdsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

void AnalyticsManager::Awake() {
    // A second copy, for instance from reloading a scene, removes itself and leaves the first in
    // charge.
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AnalyticsManager::Start() {
    // Keeps a duplicate awaiting destruction from running the start-up again.
    if (instance_ == this) StartRoutine(StartUp(), "StartUp");
}

engine::Routine AnalyticsManager::StartUp() {
    // The dependency check answers asynchronously; continue on the main thread.
    co_await engine::NextFrame();
    auto& service = platform::AnalyticsService::Get();
    // Stopping here leaves both flags false, so the game plays on with its built-in values and
    // logs nothing.
    if (!service.Available()) co_return;
    isSdkInitSuccess_ = true;
    // Uncaught failures of queued callbacks become crash reports.
    EventExecutor::SetFailureReporter(
        [](const std::string& msg) { platform::AnalyticsService::Get().ReportCrash(msg); });
    co_await engine::NextFrame();
    if (service.FetchRemoteConfig()) {
        remoteFetched_ = true;
        ApplyRemoteValues();
    }
}

// Each setting is passed as its own default, so a key that is absent or unreadable leaves the
// current value alone.
void AnalyticsManager::ApplyRemoteValues() {
    AdsManager::ShouldShowNativeAd = GetBoolValue("should_show_native_ad", AdsManager::ShouldShowNativeAd);
    AdsManager::TimeToShowInterAdInMillis =
        GetFloatValue("tarn_intern_frecequery", AdsManager::TimeToShowInterAdInMillis);
    AdsManager::TimeToShowNativeAdInMillis =
        GetFloatValue("tarn_native_ad_frequency", AdsManager::TimeToShowNativeAdInMillis);
    AdsManager::TimeToShowOpenAdInMillis =
        GetFloatValue("tarn_open_ad_frequency", AdsManager::TimeToShowOpenAdInMillis);
    AdsManager::TimeToShowCollapsibleBannerAdInMillis =
        GetFloatValue("tarn_collapsible_banner_ad_frequency", AdsManager::TimeToShowCollapsibleBannerAdInMillis);
    Utility::LEVEL_SHOW_RATE_PANEL = GetIntValue("rating_level", Utility::LEVEL_SHOW_RATE_PANEL);
    Utility::REPAIR_LIVE_TIME = GetIntValue("repair_live_time", Utility::REPAIR_LIVE_TIME);
    Utility::BEST_OFFER_CASE = GetIntValue("best_offer_case", Utility::BEST_OFFER_CASE);
    Utility::LEADERBOARD_ITEMS_COUNT = GetIntValue("leader_board_item_count", Utility::LEADERBOARD_ITEMS_COUNT);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    // Events sent before start-up finishes are lost, not kept for later.
    if (!isSdkInitSuccess_) return;
    platform::AnalyticsService::Get().LogEvent(name, params);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
    if (!isSdkInitSuccess_) return;
    platform::AnalyticsService::Get().SetUserProperty(name, property);
}

std::string AnalyticsManager::GetStringValue(const std::string& key, const std::string& def) {
    if (!remoteFetched_) return def;
    return platform::AnalyticsService::Get().RemoteValue(key).value_or(def);
}

// Accepts just the spellings below; other text, such as "yes", gives the default.
bool AnalyticsManager::GetBoolValue(const std::string& key, bool def) {
    const std::string v = GetStringValue(key, def ? "true" : "false");
    if (v == "true" || v == "True" || v == "1") return true;
    if (v == "false" || v == "False" || v == "0") return false;
    return def;
}

float AnalyticsManager::GetFloatValue(const std::string& key, float def) {
    const std::string v = GetStringValue(key, "");
    float out = def;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be a number. "30s" parses as 30 but stops at the "s", so the default is
    // returned.
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : def;
}

int AnalyticsManager::GetIntValue(const std::string& key, int def) {
    const std::string v = GetStringValue(key, "");
    int out = def;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // Same rule for whole numbers: "12.5" stops at the point and gives the default, not 12. A
    // value too large for int does too.
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : def;
}

double AnalyticsManager::GetDoubleValue(const std::string& key, double def) {
    const std::string v = GetStringValue(key, "");
    double out = def;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : def;
}

void AnalyticsManager::ResetForTests() {
    isSdkInitSuccess_ = false;
    remoteFetched_ = false;
}

// The current rank index must be a valid position in RANK_TITLES, as it is used without a range
// check.
AnalyticsManager::Parameter RankParameter() {
    return {"rank", std::string(Utility::RANK_TITLES[static_cast<size_t>(PrefManager::GetCurrentRankIndex())])};
}

}  // namespace spindle
