/*
 * Gives typed access to saved values held by PrefManager. Each getter shares a KeyManager key with
 * its setter and supplies the default that means "never saved"; changing a key would orphan values
 * already stored. Values pass through without validation.
 */
#include "data/DataManager.h"

#include "data/PrefManager.h"

namespace spindle {

// Zero is a real time at app start, so -1 marks "never". Test for it before subtracting: at 20
// seconds it would otherwise look like 21 seconds since the last advert.
float DataManager::PrevTimeShowInterAd() { return PrefManager::GetFloat(KeyManager::KeyPrevTimeShowInterAd, -1.0f); }
void DataManager::SetPrevTimeShowInterAd(float s) { PrefManager::SetFloat(KeyManager::KeyPrevTimeShowInterAd, s); }
float DataManager::PrevTimeShowOpenAd() { return PrefManager::GetFloat(KeyManager::KeyPrevTimeShowOpenAd, -1.0f); }
void DataManager::SetPrevTimeShowOpenAd(float s) { PrefManager::SetFloat(KeyManager::KeyPrevTimeShowOpenAd, s); }

// An absent value reads as no consent, so a new user starts without it.
bool DataManager::HasUserConsent() { return PrefManager::GetBool(KeyManager::KeyHasUserConsent, false); }
void DataManager::SetHasUserConsent(bool v) { PrefManager::SetBool(KeyManager::KeyHasUserConsent, v); }
bool DataManager::IsRequiredPrivacyOptionsRequirement() {
    return PrefManager::GetBool(KeyManager::KeyIsRequiredPrivacyOptionsRequirementCmp, false);
}
void DataManager::SetIsRequiredPrivacyOptionsRequirement(bool v) {
    PrefManager::SetBool(KeyManager::KeyIsRequiredPrivacyOptionsRequirementCmp, v);
}

// An empty result does not tell "never saved" from "saved as empty".
std::string DataManager::CompletedNormalPatterns() {
    return PrefManager::GetString(KeyManager::KeyCompletedNormalPatterns, "");
}
void DataManager::SetCompletedNormalPatterns(const std::string& v) {
    PrefManager::SetString(KeyManager::KeyCompletedNormalPatterns, v);
}
std::string DataManager::CompletedVipPatterns() {
    return PrefManager::GetString(KeyManager::KeyCompletedVipPatterns, "");
}
void DataManager::SetCompletedVipPatterns(const std::string& v) {
    PrefManager::SetString(KeyManager::KeyCompletedVipPatterns, v);
}

bool DataManager::HasTutorialsDone() {
    return PrefManager::IsDoneShopTutorial() && PrefManager::IsDoneHiltTutorial() &&
           PrefManager::IsDoneMissionTutorial();
}

}  // namespace spindle
