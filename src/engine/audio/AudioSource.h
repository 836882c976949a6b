#pragma once
// Plays clips: one main sound (Play/Stop/Pause, optionally looping) and any
// number of one-shots that mix over it. Volume and mute apply at once to
// everything the source is playing.
// Lifecycle: Start plays the clip when playOnAwake is set; OnDisable and
// OnDestroy stop every sound of the source.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the main sound.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    // 0..1, applied to the main sound and the one-shots playing.
    void SetVolume(float v);
    bool Loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Plays the clip from its start; a paused source resumes where it was.
    void Play();
    // Stops the main sound and every one-shot.
    void Stop();
    // Holds the main sound and the one-shots where they are.
    void Pause();
    void UnPause();
    // Plays `clip` once at volume x volumeScale, mixed over whatever plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The main sound is playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && AudioDevice::Alive(main_); }
    // One-shots still sounding.
    int OneShotCount() const;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        Voice voice;
        float scale;
        std::shared_ptr<AudioClip> clip;  // held until it finishes, even if the caller drops it
    };
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolumes();
    void Prune();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool paused_ = false;
    Voice main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
