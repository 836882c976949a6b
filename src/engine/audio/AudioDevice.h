#pragma once
// The sound output, opened on first use through SDL2_mixer. Headless runs and
// tests use SDL's silent "dummy" driver (sounds still mix and finish in real
// time, nobody hears them); when no device opens at all, every sound call
// does nothing. Sound never stops the game from starting.
// Main thread only.
#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip;

enum class AudioMode { Unopened, Device, Dummy, None };

// One playing sound on a mixer channel; the generation tells a reused channel
// from the one this voice started on.
struct Voice {
    int channel = -1;
    uint32_t generation = 0;
    bool Valid() const { return channel >= 0; }
};

class AudioDevice {
public:
    // Prefer the silent dummy driver (headless runs); call before first use.
    static void SetHeadless(bool headless) { preferDummy_ = headless; }
    // Opens the device if not yet done; false when no mixing is possible.
    static bool Ensure();
    static AudioMode Mode() { return mode_; }
    // The SDL driver in use ("dummy", "pulseaudio", ...), or empty.
    static std::string DriverName();
    // Closes the mixer (tests, shutdown); the next use opens it again.
    static void Shutdown();
    // Device sample format, for clip lengths.
    static int Frequency() { return frequency_; }
    static int Channels() { return channels_; }
    static int BytesPerSample() { return bytesPerSample_; }

    // Voices. volume is 0..1; loop repeats until stopped.
    static Voice Start(Mix_Chunk* chunk, bool loop, float volume);
    // A clip's voice: a channel for a decoded clip, the music stream for a
    // streamed one (which stops the stream playing before).
    static Voice Start(AudioClip& clip, bool loop, float volume);
    static void Stop(Voice v);
    static void Pause(Voice v);
    static void Resume(Voice v);
    static void SetVolume(Voice v, float volume);
    // Playing or paused (the voice still holds its channel).
    static bool Alive(Voice v);
    static bool Paused(Voice v);
    // Channels sounding right now (not paused), for diagnostics and tests.
    static int SoundingCount();

private:
    static bool Open(bool dummy);
    static bool Owns(Voice v);
    static inline AudioMode mode_ = AudioMode::Unopened;
    static inline bool preferDummy_ = false;
    static inline int frequency_ = 44100, channels_ = 2, bytesPerSample_ = 2;
};

}  // namespace engine
