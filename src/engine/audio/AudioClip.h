#pragma once
// A sound (WAV or OGG file, or samples made in code), shared by the sources
// that play it. Clips are decoded to the device format on load, except
// streamed ones (music), kept encoded and decoded as they play.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
public:
    // Decodes a WAV or OGG file; nullptr when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A long clip (music) kept as its file's bytes and decoded while it plays:
    // a 32 s track holds its 0.3 MB file instead of 5.6 MB of samples. One
    // streamed clip sounds at a time; starting another stops it.
    static std::shared_ptr<AudioClip> LoadStream(const std::string& path);
    // Decodes a WAV or OGG file held in memory.
    static std::shared_ptr<AudioClip> LoadFromMemory(const std::string& name, const void* data, size_t size);
    // A clip from interleaved samples in [-1, 1] (synthesised sounds).
    static std::shared_ptr<AudioClip> Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency);
    // 16-bit PCM WAV file bytes for interleaved samples in [-1, 1].
    static std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int channels, int frequency);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Duration in seconds.
    float Length() const { return length_; }
    // False when no sound device is open: the clip then plays as silence.
    bool HasData() const { return chunk_ != nullptr || !encoded_.empty(); }
    bool Streamed() const { return !encoded_.empty(); }
    // Bytes of sound held in memory (decoded samples, or the file's bytes when streamed).
    size_t HeldBytes() const;
    // AudioDevice use.
    Mix_Chunk* Chunk() const { return chunk_; }
    // The stream, opened on first use and again after the device was closed.
    _Mix_Music* Music();
    // Closes every open stream (the device is about to close).
    static void CloseStreams();

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length);
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    std::vector<unsigned char> encoded_;
    _Mix_Music* music_ = nullptr;
    float length_ = 0;
};

}  // namespace engine
