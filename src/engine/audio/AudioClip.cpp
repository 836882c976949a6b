#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {

// The chunk is already in device format, so its byte count gives the time: at 44100 Hz, 2 channels
// and 2 bytes, 352800 bytes last 2 seconds. The device must be open for these figures to match it.
float ChunkSeconds(const Mix_Chunk* c) {
    const int bytesPerSecond = AudioDevice::Frequency() * AudioDevice::Channels() * AudioDevice::BytesPerSample();
    return c && bytesPerSecond > 0 ? static_cast<float>(c->alen) / static_cast<float>(bytesPerSecond) : 0.0f;
}

// Writes the low byte first whatever the host's byte order, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// Streamed clips with an open stream, closed before the mixer closes: a
// stream freed after that would call into a codec already shut down.
std::set<AudioClip*>& OpenStreams() {
    static std::set<AudioClip*> open;
    return open;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && size < INT32_MAX) {
        bytes.resize(static_cast<size_t>(size));
        if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(rw);
    return !bytes.empty();
}

std::string ClipName(std::string name) {
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : name_(std::move(name)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) {
        OpenStreams().erase(this);
        Mix_FreeMusic(music_);
    }
}

size_t AudioClip::HeldBytes() const { return chunk_ ? chunk_->alen : encoded_.size(); }

Mix_Music* AudioClip::Music() {
    if (music_ || encoded_.empty() || !AudioDevice::Ensure()) return music_;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music_) OpenStreams().insert(this);
    return music_;
}

void AudioClip::CloseStreams() {
    for (AudioClip* clip : OpenStreams()) {
        Mix_FreeMusic(clip->music_);
        clip->music_ = nullptr;
    }
    OpenStreams().clear();
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const std::string& name, const void* data, size_t size) {
    // SDL_RWFromConstMem takes an int, hence the upper limit.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    // Nothing is decoded on this path, so even unreadable data yields a clip, with length 0.
    if (!AudioDevice::Ensure()) {
        // No device: a silent clip, so callers need no special case.
        return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, 0));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes the mixer close rw, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        std::fprintf(stderr, "audio: cannot decode %s: %s\n", name.c_str(), Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, chunk, ChunkSeconds(chunk)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return nullptr;
    return LoadFromMemory(ClipName(path), bytes.data(), bytes.size());
}

std::shared_ptr<AudioClip> AudioClip::LoadStream(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return nullptr;
    const std::string name = ClipName(path);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, 0));
    if (!AudioDevice::Ensure()) return clip;  // no device: silent
    clip->encoded_ = std::move(bytes);
    Mix_Music* music = clip->Music();
    const double seconds = music ? Mix_MusicDuration(music) : -1.0;
    if (!music || seconds <= 0) {
        std::fprintf(stderr, "audio: cannot stream %s: %s\n", name.c_str(), Mix_GetError());
        return nullptr;
    }
    clip->length_ = static_cast<float>(seconds);
    return clip;
}

std::vector<unsigned char> AudioClip::EncodeWav(const std::vector<float>& samples, int channels, int frequency) {
    channels = std::max(1, channels);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size omits its own tag and size field: 44 header bytes less 8 is 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    Put32(out, static_cast<uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // NaN would pass through clamp and make lround's result unspecified, so non-finite samples
        // become silence.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends symmetric: 1 gives 32767, -1 gives -32767, and 0.5
        // rounds from 16383.5 to 16384.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, const std::vector<float>& samples, int channels,
                                             int frequency) {
    if (samples.empty() || channels < 1 || frequency < 1) return nullptr;
    if (!AudioDevice::Ensure()) {
        // The length is still right without a device: 88200 interleaved stereo samples at 44100 Hz
        // make 1 second.
        const float seconds = static_cast<float>(samples.size()) / static_cast<float>(channels * frequency);
        return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, seconds));
    }
    const auto wav = EncodeWav(samples, channels, frequency);
    return LoadFromMemory(name, wav.data(), wav.size());
}

}  // namespace engine
