#pragma once
// A decoded sound (WAV or OGG file, or samples made in code), shared by the
// sources that play it. Clips are decoded to the device format on load.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Decodes a WAV or OGG file; nullptr when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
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
    bool HasData() const { return chunk_ != nullptr; }
    // AudioSource use.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length);
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
};

}  // namespace engine
