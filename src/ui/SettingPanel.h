#pragma once
// The shared settings dialog: one switch for sound and music together, one for
// vibration, and the privacy options of the consent service when the player
// is in a region that needs them.
// Lifecycle: Awake (shows the stored switches, wires the buttons), OnEnable
// (the base step, then the privacy button). Build it on an inactive object and
// set the scene data before it first shows.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace spindle {

class SettingPanel : public ShowHidable {
public:
    // Scene data.
    std::shared_ptr<engine::Sprite> soundAndMusicOnSprite, soundAndMusicOffSprite;
    std::shared_ptr<engine::Sprite> vibrateOnSprite, vibrateOffSprite;
    engine::Ref<engine::Button> closeBtn, soundAndMusicBtn, vibrateBtn, privacyBtn;

    // Opens the consent service's privacy-options form; the services layer
    // installs it. Without one the privacy button does nothing.
    static inline std::function<void()> showPrivacyOptionsForm;

    // Sets both switches and the sound button's sprite.
    void EnableMusicAndSound(bool isEnable);
    // Sets the vibration switch and its button's sprite.
    void EnableVibrate(bool isEnable);

    void Awake() override;
    void OnEnable() override;

private:
    static void ShowSprite(engine::Button* button, const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace spindle
