#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Main-thread bookkeeping: which generation currently owns each channel.
std::vector<uint32_t> g_generation;
uint32_t g_nextGeneration = 1;
// The music stream is one voice of its own, told from the channels by its number.
constexpr int kMusicChannel = 1 << 24;
uint32_t g_musicGeneration = 0;

bool WantDummy(bool preferDummy) {
    if (preferDummy || std::getenv("SPINDLE_TEST")) return true;
    const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return video && std::strcmp(video, "offscreen") == 0;
}

int ToMixVolume(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(c * MIX_MAX_VOLUME));
}

}  // namespace

bool AudioDevice::Open(bool dummy) {
    // Override priority wins even over an SDL_AUDIODRIVER environment variable.
    if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Balances the successful init above, so a second attempt starts from a closed subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = AUDIO_S16SYS;
    // Stores the format the mixer reports, which AudioClip uses to turn byte counts into seconds.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    g_generation.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
    mode_ = dummy ? AudioMode::Dummy : AudioMode::Device;
    return true;
}

bool AudioDevice::Ensure() {
    // SDL_Quit (a platform torn down) closes the device under the mixer; reopen then.
    if ((mode_ == AudioMode::Device || mode_ == AudioMode::Dummy) && !SDL_WasInit(SDL_INIT_AUDIO)) Shutdown();
    // None is remembered, so a failed open is not retried on each sound; Shutdown resets it.
    if (mode_ != AudioMode::Unopened) return mode_ != AudioMode::None;
    const bool dummy = WantDummy(preferDummy_);
    if (Open(dummy)) return true;
    if (!dummy) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
        // With the dummy driver sounds still run their course, so code waiting for one to end
        // keeps working.
        if (Open(true)) return true;
    }
    std::fprintf(stderr, "audio: mixer unavailable (%s); sound is off\n", SDL_GetError());
    mode_ = AudioMode::None;
    return false;
}

std::string AudioDevice::DriverName() {
    const char* d = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

void AudioDevice::Shutdown() {
    if (mode_ == AudioMode::Device || mode_ == AudioMode::Dummy) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        AudioClip::CloseStreams();
        Mix_CloseAudio();
        Mix_Quit();
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_generation.clear();
    g_musicGeneration = 0;
    mode_ = AudioMode::Unopened;
}

bool AudioDevice::Owns(Voice v) {
    if (v.channel == kMusicChannel) return v.generation != 0 && v.generation == g_musicGeneration;
    return v.channel >= 0 && static_cast<size_t>(v.channel) < g_generation.size() &&
           g_generation[static_cast<size_t>(v.channel)] == v.generation;
}

Voice AudioDevice::Start(Mix_Chunk* chunk, bool loop, float volume) {
    if (!chunk || !Ensure()) return {};
    // A free channel is one that has finished; paused channels stay taken.
    int channel = -1;
    for (size_t i = 0; i < g_generation.size() && channel < 0; ++i)
        if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
    if (channel < 0) {
        const int n = static_cast<int>(g_generation.size());
        // Doubling keeps existing channels in place: with 32 busy there are then 64, and the new
        // sound takes channel 32, the first added.
        g_generation.resize(static_cast<size_t>(Mix_AllocateChannels(n * 2)), 0);
        channel = n;
    }
    // Set before playback so the sound does not begin at the volume its channel last had.
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    const Voice v{channel, g_nextGeneration++};
    g_generation[static_cast<size_t>(channel)] = v.generation;
    return v;
}

Voice AudioDevice::Start(AudioClip& clip, bool loop, float volume) {
    if (!clip.Streamed()) return Start(clip.Chunk(), loop, volume);
    Mix_Music* music = clip.Music();
    if (!music) return {};
    Mix_HaltMusic();
    Mix_VolumeMusic(ToMixVolume(volume));
    // A count of 0 plays the stream once through.
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) {
        g_musicGeneration = 0;
        return {};
    }
    g_musicGeneration = g_nextGeneration++;
    return {kMusicChannel, g_musicGeneration};
}

void AudioDevice::Stop(Voice v) {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel) {
        Mix_HaltMusic();
        g_musicGeneration = 0;
        return;
    }
    Mix_HaltChannel(v.channel);
    g_generation[static_cast<size_t>(v.channel)] = 0;
}

void AudioDevice::Pause(Voice v) {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel)
        Mix_PauseMusic();
    else
        Mix_Pause(v.channel);
}

void AudioDevice::Resume(Voice v) {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel)
        Mix_ResumeMusic();
    else
        Mix_Resume(v.channel);
}

void AudioDevice::SetVolume(Voice v, float volume) {
    if (!Owns(v)) return;
    if (v.channel == kMusicChannel)
        Mix_VolumeMusic(ToMixVolume(volume));
    else
        Mix_Volume(v.channel, ToMixVolume(volume));
}

bool AudioDevice::Alive(Voice v) {
    if (!Owns(v)) return false;
    return v.channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(v.channel) != 0;
}

bool AudioDevice::Paused(Voice v) {
    if (!Alive(v)) return false;
    return v.channel == kMusicChannel ? Mix_PausedMusic() != 0 : Mix_Paused(v.channel) != 0;
}

int AudioDevice::SoundingCount() {
    int n = g_musicGeneration != 0 && Mix_PlayingMusic() && !Mix_PausedMusic() ? 1 : 0;
    for (size_t i = 0; i < g_generation.size(); ++i)
        if (Mix_Playing(static_cast<int>(i)) && !Mix_Paused(static_cast<int>(i))) ++n;
    return n;
}

}  // namespace engine
