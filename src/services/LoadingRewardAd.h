#pragma once
// Keeps a watch-an-advert button disabled, with a spinner turning, while no
// rewarded advert is ready; checked every quarter second of real time.
// Place it on a child of the button (the spinner image's own object):
//
//   engine::Image* spin = UiFactory::CreateImage(button->transform(), "Loading", "spinner", {72, 72});
//   spin->gameObject()->AddComponent<LoadingRewardAd>();
//
// Lifecycle: Awake (finds its image, spinner and button), OnEnable (starts
// the check), OnDisable (the check ends with the object).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace spindle {

class EffectRotation;

class LoadingRewardAd : public engine::Component {
public:
    static constexpr float CHECK_SECONDS = 0.25f;

    // Stops touching the button (a screen calls it once the reward is earned):
    // the button is usable and the spinner is off until StartLoading.
    void StopLoading();
    // Back to checking; disabled with the spinner on until the next check.
    void StartLoading();
    bool IsLoading() const { return loading_; }
    bool IsStartable() const { return isStartable; }
    engine::Button* AdsBtn() const { return adsBtn.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine CheckLoop();
    void ShowLoading(bool loading);

    engine::Ref<engine::Image> loadingImg;
    engine::Ref<EffectRotation> animator;
    engine::Ref<engine::Button> adsBtn;
    bool isStartable = true;
    bool loading_ = false;
};

}  // namespace spindle
