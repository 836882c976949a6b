#pragma once
// The consent service: whether the player must be asked before adverts are
// requested, the consent form, and the privacy-options form. On a desktop the
// stand-in decides by a configured region ("eea" asks, "other" does not),
// shows its forms through a presenter the game installs, and keeps the
// player's answer in consent.json in the data folder. Answers arrive on the
// main thread (through the deliverer) some time after the call.
#include <functional>
#include <optional>
#include <string>

#include "platform/ServiceWorker.h"

namespace spindle::platform {

struct ConsentError {
    int code = 0;
    std::string message;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentSettings {
    std::string region = "other";  // "eea": the form is required
    float latency = 0.3f;
};

// Shows a consent form; `done(consented)` on the main thread when the player answers.
class ConsentFormPresenter {
public:
    virtual ~ConsentFormPresenter() = default;
    virtual void PresentConsentForm(bool privacyOptions, std::function<void(bool consented)> done) = 0;
};

class ConsentService {
public:
    using Done = std::function<void(std::optional<ConsentError>)>;
    static ConsentService& Get();
    // Parses "eea" / "other" (anything else reads as "other").
    static ConsentSettings SettingsForRegion(const std::string& region);

    void Configure(const std::string& dataDir, const ConsentSettings& settings);
    void SetPresenter(ConsentFormPresenter* presenter);
    void SetDeliverer(ServiceWorker::Deliverer d) { worker_.SetDeliverer(std::move(d)); }

    // Refreshes what the region requires; fails with no network.
    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Done done);
    bool CanRequestAds() const;
    // Shows the form when the player has to answer; done at once otherwise.
    void LoadAndShowConsentFormIfRequired(Done done);
    bool IsPrivacyOptionsRequired() const;
    void ShowPrivacyOptionsForm(Done done);
    // The player's answer; true where no answer is needed.
    bool UserConsented() const;
    ConsentStatus Status() const;
    // Forgets the stored answer (tests).
    void Reset();

private:
    void Load();
    void Save() const;
    void Present(bool privacyOptions, Done done);
    mutable std::mutex lock_;
    std::string dataDir_;
    ConsentSettings settings_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool answered_ = false, consented_ = false;
    ConsentFormPresenter* presenter_ = nullptr;
    ServiceWorker worker_;
};

}  // namespace spindle::platform
