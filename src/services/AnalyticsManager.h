#pragma once
// The game's one access point to analytics, remote configuration and crash
// reports. Events are dropped silently until the service reports itself
// available. Lifecycle: Awake (first instance wins), Start (checks the
// service, fetches remote values).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/analytics/AnalyticsService.h"

namespace spindle {

class AnalyticsManager : public engine::Component {
public:
    using Parameter = platform::AnalyticsParameter;

    struct EventName {
        static constexpr const char* AdRevenueSdk = "ad_revenue_sdk";
        static constexpr const char* RewardPrompt = "reward_prompt";
        static constexpr const char* RewardShow = "reward_show";
        static constexpr const char* RewardComplete = "reward_complete";
        static constexpr const char* AdsLoadFail = "ads_load_fail";
        static constexpr const char* ScreenView = "screen_view";
        static constexpr const char* SelectContent = "select_content";
    };
    struct ParamName {
        static constexpr const char* ScreenName = "screen_name";
    };

    static AnalyticsManager* Instance() { return instance_; }
    static bool IsSdkInitSuccess() { return isSdkInitSuccess_; }

    static void LogEvent(const std::string& name, const std::vector<Parameter>& params);
    static void LogEvent(const std::string& name) { LogEvent(name, {}); }
    static void SetUserProperty(const std::string& name, const std::string& property);
    // A failure that ends the run, written as a crash report once the service is up.
    static void ReportFatal(const std::string& message);

    // Remote readers: the default when the value is missing or does not parse.
    static std::string GetStringValue(const std::string& key, const std::string& def);
    static bool GetBoolValue(const std::string& key, bool def);
    static float GetFloatValue(const std::string& key, float def);
    static int GetIntValue(const std::string& key, int def);
    static double GetDoubleValue(const std::string& key, double def);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Test hook: back to the state of a fresh process.
    static void ResetForTests();

private:
    engine::Routine StartUp();
    static void ApplyRemoteValues();
    static inline AnalyticsManager* instance_ = nullptr;
    static inline bool isSdkInitSuccess_ = false;
    static inline bool remoteFetched_ = false;
};

// Shorthand for the "rank" parameter most events carry.
AnalyticsManager::Parameter RankParameter();

}  // namespace spindle
