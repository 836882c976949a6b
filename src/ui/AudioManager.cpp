#include "ui/AudioManager.h"

#include <map>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "engine/render/AssetDatabase.h"
#include "platform/device/Device.h"

namespace spindle {

bool AudioManager::IsSoundEnable() { return PrefManager::GetBool(PrefManager::KEY_IS_ENABLE_SOUND, true); }
bool AudioManager::IsMusicEnable() { return PrefManager::GetBool(PrefManager::KEY_IS_ENABLE_MUSIC, true); }
bool AudioManager::IsVibrateEnable() { return PrefManager::GetBool(PrefManager::KEY_IS_ENABLE_VIBRATE, false); }

// The comparison uses the stored value or its default, so on a fresh install setting sound to true
// does nothing.
void AudioManager::SetIsSoundEnable(bool value) {
    if (value == IsSoundEnable()) return;
    if (AudioManager* self = Instance()) self->MutedSound(!value);
    PrefManager::SetBool(PrefManager::KEY_IS_ENABLE_SOUND, value);
}

void AudioManager::SetIsMusicEnable(bool value) {
    if (value == IsMusicEnable()) return;
    if (AudioManager* self = Instance()) self->MutedMusic(!value);
    PrefManager::SetBool(PrefManager::KEY_IS_ENABLE_MUSIC, value);
}

void AudioManager::SetIsVibrateEnable(bool value) {
    if (value == IsVibrateEnable()) return;
    PrefManager::SetBool(PrefManager::KEY_IS_ENABLE_VIBRATE, value);
}

void AudioManager::OnInit() {
    MutedSound(!IsSoundEnable());
    // The counters sit below this service; they reach it through their hook.
    CoinManger::PlayCollectedCoinSound = [](float volume) {
        if (AudioManager* self = Instance()) self->PlayCollectedCoinSound(volume);
    };
}

void AudioManager::MutedSound(bool isMute) {
    if (soundSource) soundSource->SetMute(isMute);
    if (cravingSoundSource) cravingSoundSource->SetMute(isMute);
}

void AudioManager::MutedMusic(bool isMute) {
    engine::AudioSource* music = bgMusicSource.Get();
    if (!music) return;
    if (isMute) {
        if (music->IsPlaying()) music->Pause();
    } else if (!music->IsPlaying()) {
        music->Play();  // a paused source resumes where it was
    }
}

// Does not ask for the sound switch: a clip played while sound is off stays silent only because
// the source is muted.
void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (soundSource && clip) soundSource->PlayOneShot(clip, volume);
}

void AudioManager::StopSound() {
    if (soundSource) soundSource->Stop();
}

// A missing cutting-sound source is a scene mistake; the tools still cut, silently.
void AudioManager::PlayCravingSound() {
    if (cravingSoundSource) cravingSoundSource->Play();
}

void AudioManager::StopCravingSound() {
    if (cravingSoundSource) cravingSoundSource->Stop();
}

void AudioManager::PlayBackgroundMusic() {
    // The switch has to be checked here because the music source is never muted; without the
    // check, music would start while switched off.
    if (bgMusicSource && IsMusicEnable()) bgMusicSource->Play();
}

void AudioManager::StopBackgroundMusic() {
    if (bgMusicSource && bgMusicSource->IsPlaying()) bgMusicSource->Stop();
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadClip(const std::string& name, bool stream) {
    // Weak entries: a clip decoded for one sound device is not kept past its users.
    static std::map<std::string, std::weak_ptr<engine::AudioClip>> cache;
    if (auto clip = cache[name].lock()) return clip;
    const std::string path = engine::AssetDatabase::AudioClipPath(name);
    if (path.empty()) return nullptr;
    auto clip = stream ? engine::AudioClip::LoadStream(path) : engine::AudioClip::Load(path);
    cache[name] = clip;
    return clip;
}

void AudioManager::Vibrate() {
    if (IsVibrateEnable()) Device::Vibrate();
}

}  // namespace spindle
