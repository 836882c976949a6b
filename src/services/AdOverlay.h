#pragma once
// The full-screen advert as the desktop shows it: a dimmed screen with an
// advertiser's card, a countdown, and a close button once the countdown ends.
// A rewarded advert pays only if it was watched to the end.
// Lifecycle: Awake (builds the overlay, installs itself), Update (countdown), OnDestroy.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdNetwork.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace spindle {

class AdOverlay : public engine::Component, public platform::AdPresenter {
public:
    static constexpr int CANVAS_ORDER = 500;  // over every panel

    // Creates the overlay (hidden, kept across scenes) once.
    static AdOverlay* EnsureCreated();
    static AdOverlay* Instance() { return instance_; }

    void Present(platform::AdFormat format, float seconds, std::function<void(bool earned)> onDone) override;
    bool Showing() const { return showing_; }
    float SecondsLeft() const { return left_; }
    // The close button (for the player bot and tests; a tap on it closes).
    engine::Button* CloseButton() const { return close_.Get(); }
    void Close();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> countdown_, title_;
    engine::Ref<engine::Button> close_;
    std::function<void(bool)> onDone_;
    bool rewarded_ = false;
    bool showing_ = false;
    float left_ = 0;
    static inline AdOverlay* instance_ = nullptr;
};

}  // namespace spindle
