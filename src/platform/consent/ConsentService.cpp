#include "platform/consent/ConsentService.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/AdNetwork.h"

namespace spindle::platform {

namespace fs = std::filesystem;

ConsentService& ConsentService::Get() {
    static ConsentService service;
    return service;
}

ConsentSettings ConsentService::SettingsForRegion(const std::string& region) {
    ConsentSettings s;
    s.region = region == "eea" ? "eea" : "other";
    return s;
}

void ConsentService::Configure(const std::string& dataDir, const ConsentSettings& settings) {
    {
        std::lock_guard<std::mutex> g(lock_);
        dataDir_ = dataDir;
        settings_ = settings;
        status_ = ConsentStatus::Unknown;
        answered_ = consented_ = false;
    }
    Load();
}

void ConsentService::SetPresenter(ConsentFormPresenter* presenter) {
    std::lock_guard<std::mutex> g(lock_);
    presenter_ = presenter;
}

void ConsentService::Load() {
    std::lock_guard<std::mutex> g(lock_);
    if (dataDir_.empty()) return;
    std::ifstream in(fs::path(dataDir_) / "consent.json");
    if (!in) return;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    // An answer given for another region does not carry over.
    if (!doc.is_object() || doc.value("region", "") != settings_.region) return;
    const auto answered = doc.find("answered");
    const auto consented = doc.find("consented");
    if (answered == doc.end() || !answered->is_boolean() || consented == doc.end() || !consented->is_boolean()) return;
    answered_ = answered->get<bool>();
    consented_ = consented->get<bool>();
}

void ConsentService::Save() const {
    if (dataDir_.empty()) return;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const fs::path file = fs::path(dataDir_) / "consent.json";
    const fs::path tmp = fs::path(dataDir_) / "consent.json.tmp";
    {
        std::ofstream out(tmp);
        out << nlohmann::json{{"region", settings_.region}, {"answered", answered_}, {"consented", consented_}}.dump();
    }
    fs::rename(tmp, file, ec);
}

void ConsentService::RequestConsentInfoUpdate(bool, Done done) {
    float latency;
    {
        std::lock_guard<std::mutex> g(lock_);
        latency = settings_.latency;
    }
    worker_.Post(
        [this, done = std::move(done)] {
            std::optional<ConsentError> error;
            if (!AdNetwork::Get().Online()) {
                error = ConsentError{2, "Network error: the consent information could not be refreshed."};
            } else {
                std::lock_guard<std::mutex> g(lock_);
                status_ = settings_.region != "eea" ? ConsentStatus::NotRequired
                          : answered_               ? ConsentStatus::Obtained
                                                    : ConsentStatus::Required;
            }
            if (done) worker_.Deliver([done, error] { done(error); });
        },
        latency);
}

bool ConsentService::CanRequestAds() const {
    std::lock_guard<std::mutex> g(lock_);
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

ConsentStatus ConsentService::Status() const {
    std::lock_guard<std::mutex> g(lock_);
    return status_;
}

bool ConsentService::IsPrivacyOptionsRequired() const {
    std::lock_guard<std::mutex> g(lock_);
    return settings_.region == "eea" && status_ != ConsentStatus::Unknown;
}

bool ConsentService::UserConsented() const {
    std::lock_guard<std::mutex> g(lock_);
    if (status_ == ConsentStatus::NotRequired) return true;
    return answered_ && consented_;
}

void ConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    if (Status() != ConsentStatus::Required) {
        if (done) worker_.Deliver([done] { done(std::nullopt); });
        return;
    }
    Present(false, std::move(done));
}

void ConsentService::ShowPrivacyOptionsForm(Done done) {
    if (!IsPrivacyOptionsRequired()) {
        if (done) worker_.Deliver([done] { done(ConsentError{1, "Privacy options are not required here."}); });
        return;
    }
    Present(true, std::move(done));
}

void ConsentService::Present(bool privacyOptions, Done done) {
    ConsentFormPresenter* p;
    {
        std::lock_guard<std::mutex> g(lock_);
        p = presenter_;
    }
    if (!p) {
        if (done) worker_.Deliver([done] { done(ConsentError{3, "No screen to show the form on."}); });
        return;
    }
    p->PresentConsentForm(privacyOptions, [this, done](bool consented) {
        {
            std::lock_guard<std::mutex> g(lock_);
            answered_ = true;
            consented_ = consented;
            status_ = ConsentStatus::Obtained;
            Save();
        }
        if (done) worker_.Deliver([done] { done(std::nullopt); });
    });
}

void ConsentService::Reset() {
    worker_.Clear();
    std::lock_guard<std::mutex> g(lock_);
    status_ = ConsentStatus::Unknown;
    answered_ = consented_ = false;
    presenter_ = nullptr;
    if (!dataDir_.empty()) {
        std::error_code ec;
        fs::remove(fs::path(dataDir_) / "consent.json", ec);
    }
}

}  // namespace spindle::platform
