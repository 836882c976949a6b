#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Samples are interleaved and i / channels is the frame index, so both channels of a stereo tone
// carry the same value. The frame count is cut to a whole number before the channel factor is
// applied: Tone(0.5f, 440, 2) has 11025 frames and 22050 floats.
std::vector<float> Tone(float seconds, float hz, int channels = 1, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * std::sin(2 * PI * hz * static_cast<float>(i / channels) / static_cast<float>(rate));
    return s;
}

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The headless choice has to be in place before Ensure opens the device.
        AudioDevice::SetHeadless(true);
        ASSERT_TRUE(AudioDevice::Ensure());
    }
    static void TearDownTestSuite() { AudioDevice::Shutdown(); }
    void SetUp() override { engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>()); }
    void TearDown() override { engine_.reset(); }
    AudioSource* MakeSource() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    std::unique_ptr<Engine> engine_;
};

TEST_F(AudioTest, HeadlessUsesTheSilentDummyDevice) {
    EXPECT_EQ(AudioDevice::Mode(), AudioMode::Dummy);
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
}

TEST_F(AudioTest, ClipsFromSamplesAndFilesKnowTheirLength) {
    auto clip = AudioClip::Create("beep", Tone(0.5f, 440, 2), 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->HasData());
    // Length counts frames, not floats: 22050 samples over 2 channels at 22050 Hz last 0.5 s, not
    // 1 s.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);

    const auto path = std::filesystem::temp_directory_path() / "spindle_audio_test_click.wav";
    const auto wav = AudioClip::EncodeWav(Tone(0.25f, 880), 1, 22050);
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // Load opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    auto loaded = AudioClip::Load(path.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "spindle_audio_test_click");
    // 0.25 s at 22050 Hz is 5512.5 frames, cut to 5512, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(loaded->Length(), 0.25f, 1e-3f);

    // Reopening truncates the file, so a .wav name now holds plain text and the content alone must
    // make Load fail.
    std::ofstream(path, std::ios::binary) << "not a sound at all";
    EXPECT_EQ(AudioClip::Load(path.string()), nullptr);
    std::filesystem::remove(path);
    EXPECT_EQ(AudioClip::Load("/nonexistent/sound.ogg"), nullptr);

    // A 0.3 s Vorbis tone made with sox.
    const auto ogg = std::filesystem::path(__FILE__).parent_path() / "tone.ogg";
    auto vorbis = AudioClip::Load(ogg.string());
    ASSERT_TRUE(vorbis);
    EXPECT_NEAR(vorbis->Length(), 0.3f, 0.01f);
}

TEST_F(AudioTest, PlayPauseResumeStop) {
    AudioSource* src = MakeSource();
    src->SetClip(AudioClip::Create("music", Tone(2.0f, 220), 1, 22050));
    src->SetLoop(true);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(src->IsPaused());
    src->Play();  // resumes where it was paused
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FALSE(src->IsPaused());
    src->SetMute(true);  // muted sources keep playing
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_FALSE(src->IsPaused());

    src->Play();
    src->SetEnabled(false);  // disabling silences the source
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

TEST_F(AudioTest, OneShotsMixOverTheMainSoundAndStopWithIt) {
    AudioSource* src = MakeSource();
    auto music = AudioClip::Create("loop", Tone(1.0f, 220), 1, 22050);
    // The voice lasts a full second because the one-shots must still be sounding when they are
    // counted below.
    auto voice = AudioClip::Create("voice", Tone(1.0f, 660), 1, 22050);
    src->SetClip(music);
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(voice, 0.4f);
    src->PlayOneShot(voice, 0.4f);
    src->PlayOneShot(nullptr);  // an empty clip is silence
    EXPECT_EQ(src->OneShotCount(), 2);
    // Two one-shots plus the looping main sound; the null clip adds to neither count.
    EXPECT_EQ(AudioDevice::SoundingCount(), 3);
    EXPECT_TRUE(src->IsPlaying());

    // Many overlapping one-shots need more channels than the mixer starts with.
    for (int i = 0; i < 40; ++i) src->PlayOneShot(voice);
    EXPECT_EQ(src->OneShotCount(), 42);
    src->Stop();
    EXPECT_EQ(src->OneShotCount(), 0);
    EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

TEST_F(AudioTest, ShortClipEndsWhileLoopingOneGoesOn) {
    AudioSource* once = MakeSource();
    AudioSource* looping = MakeSource();
    auto blip = AudioClip::Create("blip", Tone(0.05f, 500), 1, 22050);
    once->SetClip(blip);
    looping->SetClip(blip);
    looping->SetLoop(true);
    once->Play();
    looping->Play();
    // The dummy device consumes sound in real time; wait for the end, generously.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (once->IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends either with the clip or at the deadline, and this check tells the two apart.
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    // The finished source's channel may be reused; it must not come back to life.
    AudioSource* other = MakeSource();
    other->SetClip(AudioClip::Create("long", Tone(1.0f, 300), 1, 22050));
    other->Play();
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioTest, StreamedClipPlaysPausesAndEndsLikeADecodedOne) {
    const auto ogg = (std::filesystem::path(__FILE__).parent_path() / "tone.ogg").string();
    auto decoded = AudioClip::Load(ogg);
    auto streamed = AudioClip::LoadStream(ogg);
    ASSERT_TRUE(decoded && streamed);
    EXPECT_TRUE(streamed->Streamed());
    EXPECT_NEAR(streamed->Length(), decoded->Length(), 0.01f);
    EXPECT_LT(streamed->HeldBytes() * 4, decoded->HeldBytes());
    EXPECT_EQ(AudioClip::LoadStream("/nonexistent/music.ogg"), nullptr);

    AudioSource* src = MakeSource();
    src->SetClip(streamed);
    src->SetLoop(true);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(AudioDevice::SoundingCount(), 1);
    src->Pause();
    EXPECT_TRUE(src->IsPaused());
    EXPECT_EQ(AudioDevice::SoundingCount(), 0);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // twice the tone: looping goes on
    EXPECT_TRUE(src->IsPlaying());

    // Another source's stream takes over; the first no longer counts as playing.
    AudioSource* other = MakeSource();
    other->SetClip(AudioClip::LoadStream(ogg));
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(src->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // played once through, it has ended
    EXPECT_FALSE(other->IsPlaying());

    // The device closed and opened again: the stream opens again too.
    AudioDevice::Shutdown();
    ASSERT_TRUE(AudioDevice::Ensure());
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

}  // namespace
