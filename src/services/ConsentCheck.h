#pragma once
// Runs the consent flow once per start: refreshes what the consent service
// requires, shows the form where the player must answer, stores the answer
// and then starts the ad network with it. Utility::IsRequestingConsent holds
// from the request until the outcome (the start-up progress waits on it).
// Lifecycle: Start (the flow, a frame later).
#include <optional>

#include "engine/core/Component.h"
#include "platform/consent/ConsentService.h"

namespace spindle {

class ConsentCheck : public engine::Component {
public:
    void Start() override;
    // Opens the privacy-options form; the new answer is stored and passed on.
    static void ShowPrivacyOptionsForm();

private:
    engine::Routine Flow();
    void OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error);
    void OnFormDismissed(const std::optional<platform::ConsentError>& error);
    static void Finish(bool consent);
};

}  // namespace spindle
