#pragma once
// The consent service's forms as the desktop shows them: the consent form
// (asked once where the region requires it) and the privacy-options form
// (reopened from the settings). The player's answer goes back to the service.
// Lifecycle: Awake (builds the form, installs itself), OnDestroy.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/consent/ConsentService.h"

namespace engine {
class Button;
class Text;
class GameObject;
}  // namespace engine

namespace spindle {

class ConsentForm : public engine::Component, public platform::ConsentFormPresenter {
public:
    static constexpr int CANVAS_ORDER = 450;  // over every panel, under a full-screen advert

    static ConsentForm* EnsureCreated();
    static ConsentForm* Instance() { return instance_; }

    void PresentConsentForm(bool privacyOptions, std::function<void(bool consented)> done) override;
    bool Showing() const { return showing_; }
    bool ShowingPrivacyOptions() const { return showing_ && privacy_; }
    engine::Button* ConsentButton() const { return consent_.Get(); }
    engine::Button* DeclineButton() const { return decline_.Get(); }
    // Answers as the player would with a tap.
    void Answer(bool consented);

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> title_, body_;
    engine::Ref<engine::Button> consent_, decline_;
    std::function<void(bool)> done_;
    bool showing_ = false, privacy_ = false;
    static inline ConsentForm* instance_ = nullptr;
};

}  // namespace spindle
