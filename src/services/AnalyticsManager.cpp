#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "services/AdNetworkManager.h"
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
    if (!service.Available()) co_return;
    isSdkInitSuccess_ = true;
    // Uncaught failures of queued callbacks become crash reports.
    EventExecutor::SetFailureReporter(
        [](const std::string& msg) { platform::AnalyticsService::Get().ReportCrash(msg); });
    // An exception nothing catches (on any thread) ends as a fatal crash report.
    std::set_terminate([] {
        std::string what = "terminate called";
        if (auto e = std::current_exception()) try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) { what = std::string("uncaught exception: ") + ex.what(); } catch (...) {
                what = "uncaught exception";
            }
        ReportFatal(what);
        std::abort();
    });
    co_await engine::NextFrame();
    if (service.FetchRemoteConfig()) {
        remoteFetched_ = true;
        ApplyRemoteValues();
    }
}

namespace {
// A unit id from the server replaces the slot's only when it is not blank.
void ApplyUnitId(const char* key, AdSlot* slot) {
    if (!slot) return;
    const std::string v = AnalyticsManager::GetStringValue(key, slot->unitId);
    if (std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isspace(c); })) return;
    slot->unitId = v;
}
}  // namespace

void AnalyticsManager::ApplyRemoteValues() {
    // Intervals cannot be negative; counts and levels keep their sense.
    auto interval = [](const char* key, float current) { return std::max(0.0f, GetFloatValue(key, current)); };
    AdsManager::ShouldShowNativeAd = GetBoolValue("should_show_native_ad", AdsManager::ShouldShowNativeAd);
    AdsManager::TimeToShowInterAdInMillis = interval("tarn_intern_frecequery", AdsManager::TimeToShowInterAdInMillis);
    AdsManager::TimeToShowNativeAdInMillis =
        interval("tarn_native_ad_frequency", AdsManager::TimeToShowNativeAdInMillis);
    AdsManager::TimeToShowOpenAdInMillis = interval("tarn_open_ad_frequency", AdsManager::TimeToShowOpenAdInMillis);
    AdsManager::TimeToShowCollapsibleBannerAdInMillis =
        interval("tarn_collapsible_banner_ad_frequency", AdsManager::TimeToShowCollapsibleBannerAdInMillis);
    AdNetworkManager* net = AdsManager::Instance() ? AdsManager::Instance()->Network() : nullptr;
    ApplyUnitId("adnet_key_banner", net ? net->BannerAd() : nullptr);
    ApplyUnitId("adnet_key_result_banner", net ? net->MediumBannerAd() : nullptr);
    ApplyUnitId("adnet_key_collapsible_banner", net ? net->CollapsibleBannerAd() : nullptr);
    ApplyUnitId("adnet_key_app_open", net ? net->OpenAd() : nullptr);
    ApplyUnitId("adnet_key_native_ad", net ? net->NativeAd() : nullptr);
    ApplyUnitId("adnet_key_intern", net ? net->InterAd() : nullptr);
    ApplyUnitId("adnet_key_reward", net ? net->RewardAd() : nullptr);
    Utility::LEVEL_SHOW_RATE_PANEL = std::max(1, GetIntValue("rating_level", Utility::LEVEL_SHOW_RATE_PANEL));
    Utility::REPAIR_LIVE_TIME = std::max(1, GetIntValue("repair_live_time", Utility::REPAIR_LIVE_TIME));
    Utility::BEST_OFFER_CASE = GetIntValue("best_offer_case", Utility::BEST_OFFER_CASE);
    Utility::LEADERBOARD_ITEMS_COUNT =
        std::clamp(GetIntValue("leader_board_item_count", Utility::LEADERBOARD_ITEMS_COUNT), 1, 25);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    // Events sent before start-up finishes are lost, not kept for later.
    if (!isSdkInitSuccess_) return;
    platform::AnalyticsService::Get().LogEvent(name, params);
}

void AnalyticsManager::ReportFatal(const std::string& message) {
    if (!isSdkInitSuccess_) return;
    platform::AnalyticsService::Get().ReportCrash("fatal: " + message);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
    if (!isSdkInitSuccess_) return;
    platform::AnalyticsService::Get().SetUserProperty(name, property);
}

std::string AnalyticsManager::GetStringValue(const std::string& key, const std::string& def) {
    if (!remoteFetched_) return def;
    return platform::AnalyticsService::Get().RemoteValue(key).value_or(def);
}

namespace {
std::string Trimmed(std::string v) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    v.erase(v.begin(), std::find_if(v.begin(), v.end(), notSpace));
    v.erase(std::find_if(v.rbegin(), v.rend(), notSpace).base(), v.end());
    return v;
}
// from_chars reads numbers the same way whatever the locale ("0.5", never "0,5").
template <typename T>
T ParseNumber(const std::string& text, T def) {
    const std::string v = Trimmed(text);
    T out = def;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty()) return def;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return def;
    return out;
}
}  // namespace

bool AnalyticsManager::GetBoolValue(const std::string& key, bool def) {
    std::string v = Trimmed(GetStringValue(key, def ? "true" : "false"));
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return def;
}

float AnalyticsManager::GetFloatValue(const std::string& key, float def) {
    return ParseNumber<float>(GetStringValue(key, ""), def);
}

int AnalyticsManager::GetIntValue(const std::string& key, int def) {
    return ParseNumber<int>(GetStringValue(key, ""), def);
}

double AnalyticsManager::GetDoubleValue(const std::string& key, double def) {
    return ParseNumber<double>(GetStringValue(key, ""), def);
}

void AnalyticsManager::ResetForTests() {
    instance_ = nullptr;  // the engine of the last test took its object with it
    isSdkInitSuccess_ = false;
    remoteFetched_ = false;
}

// The current rank index must be a valid position in RANK_TITLES, as it is used without a range
// check.
AnalyticsManager::Parameter RankParameter() {
    return {"rank", std::string(Utility::RANK_TITLES[static_cast<size_t>(PrefManager::GetCurrentRankIndex())])};
}

}  // namespace spindle
