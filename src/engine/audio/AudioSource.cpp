#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves a playing sound undisturbed.
    if (clip == clip_) return;
    AudioDevice::Stop(main_);
    main_ = {};
    paused_ = false;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    AudioDevice::SetVolume(main_, EffectiveVolume(1.0f));
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 gives 0.4.
    for (const auto& s : oneShots_) AudioDevice::SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::Prune() {
    std::erase_if(oneShots_, [](const OneShot& s) { return !AudioDevice::Alive(s.voice); });
}

void AudioSource::Play() {
    if (paused_ && AudioDevice::Alive(main_)) {
        UnPause();
        return;
    }
    AudioDevice::Stop(main_);
    paused_ = false;
    main_ = clip_ ? AudioDevice::Start(*clip_, loop_, EffectiveVolume(1.0f)) : Voice{};
}

void AudioSource::Stop() {
    AudioDevice::Stop(main_);
    main_ = {};
    paused_ = false;
    for (const auto& s : oneShots_) AudioDevice::Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
    AudioDevice::Pause(main_);
    for (const auto& s : oneShots_) AudioDevice::Pause(s.voice);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioDevice::Resume(main_);
    for (const auto& s : oneShots_) AudioDevice::Resume(s.voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    Prune();
    const float scale = std::max(0.0f, volumeScale);
    const Voice v = AudioDevice::Start(*clip, false, EffectiveVolume(scale));
    if (!v.Valid()) return;
    // A one-shot started while the source is paused waits with it.
    if (paused_) AudioDevice::Pause(v);
    oneShots_.push_back({v, scale, clip});
}

bool AudioSource::IsPlaying() const { return !paused_ && AudioDevice::Alive(main_); }

int AudioSource::OneShotCount() const {
    // Asks the device about each voice, since the list may still hold ended ones.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [](const OneShot& s) { return AudioDevice::Alive(s.voice); }));
}

void AudioSource::Start() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
