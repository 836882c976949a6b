#pragma once
// Saved values for advert timing, consent and pattern progress, under the keys
// of KeyManager.
#include <string>

namespace spindle {

class KeyManager {
public:
    static constexpr const char* KeyPrevTimeShowInterAd = "key_prev_time_show_inter_ad";
    static constexpr const char* KeyPrevTimeShowOpenAd = "key_prev_time_show_open_ad";
    static constexpr const char* KeyHasUserConsent = "key_has_user_consent";
    static constexpr const char* KeyIsRequiredPrivacyOptionsRequirementCmp =
        "key_is_required_privacy_options_requirement_cmp";
    static constexpr const char* KeyCompletedNormalPatterns = "key_completed_normal_patterns";
    static constexpr const char* KeyCompletedVipPatterns = "key_completed_vip_patterns";
};

class DataManager {
public:
    // Seconds since app start at which the last interstitial / app-open ad closed; -1 when never.
    static float PrevTimeShowInterAd();
    static void SetPrevTimeShowInterAd(float seconds);
    static float PrevTimeShowOpenAd();
    static void SetPrevTimeShowOpenAd(float seconds);
    // The consent flow granted consent.
    static bool HasUserConsent();
    static void SetHasUserConsent(bool value);
    // A privacy-options entry point is required.
    static bool IsRequiredPrivacyOptionsRequirement();
    static void SetIsRequiredPrivacyOptionsRequirement(bool value);
    // Completed patterns in the pattern controller's text form; empty when none.
    static std::string CompletedNormalPatterns();
    static void SetCompletedNormalPatterns(const std::string& value);
    static std::string CompletedVipPatterns();
    static void SetCompletedVipPatterns(const std::string& value);
    // The shop, hilt and mission tutorials are all done (the collection one does
    // not count). Until then no banner, interstitial, native or app-open ad.
    static bool HasTutorialsDone();
};

}  // namespace spindle
