#include "services/ConsentCheck.h"

#include "data/DataManager.h"
#include "data/Utility.h"
#include "services/AdsManager.h"

namespace spindle {

using platform::ConsentService;

void ConsentCheck::Start() { StartRoutine(Flow(), "Flow"); }

engine::Routine ConsentCheck::Flow() {
    co_await engine::NextFrame();
    Utility::IsRequestingConsent = true;
    engine::Ref<ConsentCheck> self(this);
    ConsentService::Get().RequestConsentInfoUpdate(false, [self](std::optional<platform::ConsentError> e) {
        if (auto* s = self.Get()) s->OnConsentInfoUpdated(e);
    });
}

void ConsentCheck::Finish(bool consent) {
    Utility::IsRequestingConsent = false;
    DataManager::SetHasUserConsent(consent);
    if (AdsManager* ads = AdsManager::Instance()) ads->InitSdk(consent);
}

void ConsentCheck::OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error) {
    auto& service = ConsentService::Get();
    if (!error) DataManager::SetIsRequiredPrivacyOptionsRequirement(service.IsPrivacyOptionsRequired());
    if (error || service.CanRequestAds()) {
        // The player's own answer (an earlier one, or none needed), never just "ads may be requested".
        Finish(!error && service.UserConsented());
        return;
    }
    engine::Ref<ConsentCheck> self(this);
    service.LoadAndShowConsentFormIfRequired([self](std::optional<platform::ConsentError> e) {
        if (auto* s = self.Get())
            s->OnFormDismissed(e);
        else
            Utility::IsRequestingConsent = false;
    });
}

void ConsentCheck::OnFormDismissed(const std::optional<platform::ConsentError>& error) {
    auto& service = ConsentService::Get();
    if (error) {
        Finish(false);
        return;
    }
    Utility::IsRequestingConsent = false;
    if (service.CanRequestAds()) Finish(service.UserConsented());
    if (service.IsPrivacyOptionsRequired()) DataManager::SetIsRequiredPrivacyOptionsRequirement(true);
}

void ConsentCheck::ShowPrivacyOptionsForm() {
    ConsentService::Get().ShowPrivacyOptionsForm([](std::optional<platform::ConsentError> e) {
        if (e) return;
        const bool consent = ConsentService::Get().UserConsented();
        DataManager::SetHasUserConsent(consent);
        if (AdsManager* ads = AdsManager::Instance()) ads->PassConsent(consent);
    });
}

}  // namespace spindle
