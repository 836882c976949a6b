#pragma once
// The one sound service: one-shot effects (clicks, coins, customer voices),
// the lathe tools' looping cutting sound, the home music and the device
// vibration, under three switches kept in the preferences (sound and music on,
// vibration off on a fresh install). Muting sound mutes the cutting sound too.
// Lifecycle: Awake (Singleton: the first instance wins, applies the sound
// switch to its effect sources and gives the coin counters their sound).
// Build it on an inactive object, set the sources, then activate it, so that
// it wakes with its scene data in place.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "ui/Singleton.h"

namespace spindle {

class AudioManager : public Singleton<AudioManager> {
public:
    // Volumes the callers use.
    static constexpr float CLICK_VOLUME = 0.4f;
    static constexpr float COIN_VOLUME = 0.4f;
    static constexpr float VOICE_VOLUME = 0.4f;

    // Scene data.
    engine::Ref<engine::AudioSource> soundSource;         // one-shot effects
    engine::Ref<engine::AudioSource> bgMusicSource;       // home music (clip and loop set in the scene)
    engine::Ref<engine::AudioSource> cravingSoundSource;  // tools' cutting sound (clip and loop set in the scene)
    std::shared_ptr<engine::AudioClip> clickSound;
    std::shared_ptr<engine::AudioClip> collectedCoinSound;

    // The switches, read from the preferences each time.
    static bool IsSoundEnable();
    static bool IsMusicEnable();
    static bool IsVibrateEnable();
    // Each setter acts on the live service (if any) and stores, only when the value changes.
    static void SetIsSoundEnable(bool value);
    static void SetIsMusicEnable(bool value);
    static void SetIsVibrateEnable(bool value);

    // Mutes or unmutes the effect and cutting-sound sources.
    void MutedSound(bool isMute);
    // Muting pauses the music if it plays; unmuting plays (or resumes) it.
    void MutedMusic(bool isMute);

    // Plays `clip` once on the effect source; overlapping one-shots mix.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayButtonClickSound() { PlaySound(clickSound, CLICK_VOLUME); }
    // The coin landing on a counter (every coin counter's flights play it).
    void PlayCollectedCoinSound(float volume = COIN_VOLUME) { PlaySound(collectedCoinSound, volume); }
    void StopSound();
    void PlayCravingSound();
    void StopCravingSound();
    // Starts the music when the music switch is on.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    // The short standard vibration, when the vibration switch is on.
    void Vibrate();

    // A clip of the asset folder by name ("voice_happy" is audio/voice_happy.wav),
    // shared while anyone holds it; nullptr when there is no such sound.
    // `stream`: kept encoded and decoded as it plays (music).
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name, bool stream = false);

    // The click of every button: a no-op when the service is not in the scene.
    static void ButtonClick() {
        if (AudioManager* a = Instance()) a->PlayButtonClickSound();
    }

protected:
    // Applies the sound switch and gives the coin counters their landing sound.
    void OnInit() override;
};

}  // namespace spindle
