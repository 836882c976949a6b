#include "ui/SettingPanel.h"

#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/AudioManager.h"

namespace spindle {

void SettingPanel::Awake() {
    // The sound setting speaks for both: this also writes its value into the music setting.
    EnableMusicAndSound(AudioManager::IsSoundEnable());
    EnableVibrate(AudioManager::IsVibrateEnable());
    // The handlers hold a checked reference, so a click after the panel is destroyed does not
    // reach it.
    engine::Ref<SettingPanel> self(this);
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            AudioManager::ButtonClick();
            if (self) self->Hide(true);
        });
    if (soundAndMusicBtn)
        soundAndMusicBtn->onClick.Add([self] {
            // Requested before the flip, so the click is handled under the old setting.
            AudioManager::ButtonClick();
            if (self) self->EnableMusicAndSound(!AudioManager::IsSoundEnable());
        });
    if (vibrateBtn)
        vibrateBtn->onClick.Add([self] {
            AudioManager::ButtonClick();
            if (self) self->EnableVibrate(!AudioManager::IsVibrateEnable());
        });
    // No click sound: the consent form takes over the screen at once.
    if (privacyBtn)
        privacyBtn->onClick.Add([] {
            if (showPrivacyOptionsForm) showPrivacyOptionsForm();
        });
}

void SettingPanel::OnEnable() {
    ShowHidable::OnEnable();
    // Shown where the consent service requires a way back to the privacy options.
    if (privacyBtn) privacyBtn->gameObject()->SetActive(DataManager::IsRequiredPrivacyOptionsRequirement());
}

void SettingPanel::EnableMusicAndSound(bool isEnable) {
    AudioManager::SetIsSoundEnable(isEnable);
    AudioManager::SetIsMusicEnable(isEnable);
    ShowSprite(soundAndMusicBtn.Get(), isEnable ? soundAndMusicOnSprite : soundAndMusicOffSprite);
}

void SettingPanel::EnableVibrate(bool isEnable) {
    AudioManager::SetIsVibrateEnable(isEnable);
    ShowSprite(vibrateBtn.Get(), isEnable ? vibrateOnSprite : vibrateOffSprite);
}

void SettingPanel::ShowSprite(engine::Button* button, const std::shared_ptr<engine::Sprite>& sprite) {
    // Awake calls the setters even when a button was never assigned.
    if (!button) return;
    auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic());
    if (!image) image = button->GetComponent<engine::Image>();
    if (image && sprite) image->SetSprite(sprite);
}

}  // namespace spindle
