#include <cmath>
#include <memory>
#include <vector>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "ui/AudioManager.h"
#include "ui/SharedPanels.h"
#include "ui/UiFixture.h"

using namespace engine;
using spindle::AudioManager;
using spindle::Device;
using spindle::PrefManager;

namespace {

// Makes a quiet sine wave of the wanted length: 0.2 s at 22050 samples a second gives 4410
// samples. A step of 0.05 radians per sample comes to about 175 Hz, so no sound files are needed
// here.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip::Create(name, s, 1, rate);
}

class AudioManagerTest : public spindle::test::UiTest {
protected:
    // Runs once for the whole suite. Headless mode has to be chosen before Ensure brings the
    // device up, and the device then stays up for the tests that follow until the suite is torn
    // down.
    static void SetUpTestSuite() {
        AudioDevice::SetHeadless(true);
        AudioDevice::Ensure();
    }
    static void TearDownTestSuite() { AudioDevice::Shutdown(); }

    // The service as the start-up scene builds it: fields set before it wakes.
    AudioManager* Build(bool withSources = true) {
        auto* go = GameObject::Create("AudioManager");
        // A component added to an active object wakes at once, before the lines below could assign
        // its sources. Keeping the object off delays that until SetActive(true), when the stored
        // sound switch has sources to mute.
        go->SetActive(false);
        auto* am = go->AddComponent<AudioManager>();
        if (withSources) {
            // The sources sit on children of the service's object, so they stay inactive with it
            // and come up together with it.
            am->soundSource = GameObject::Create("sfx", go->transform())->AddComponent<AudioSource>();
            am->cravingSoundSource = GameObject::Create("craving", go->transform())->AddComponent<AudioSource>();
            am->bgMusicSource = GameObject::Create("music", go->transform())->AddComponent<AudioSource>();
            am->cravingSoundSource->SetClip(Tone("carving", 2.0f));
            am->cravingSoundSource->SetLoop(true);
            am->bgMusicSource->SetClip(Tone("music", 30.0f));
            am->bgMusicSource->SetLoop(true);
            am->clickSound = Tone("click", 0.2f);
        }
        go->SetActive(true);
        return am;
    }
};

TEST_F(AudioManagerTest, FreshInstallHasSoundAndMusicOnAndVibrationOff) {
    auto* am = Build();
    EXPECT_TRUE(am->IsSoundEnable());
    EXPECT_TRUE(am->IsMusicEnable());
    EXPECT_FALSE(am->IsVibrateEnable());
    EXPECT_FALSE(am->soundSource->Mute());
    EXPECT_FALSE(am->cravingSoundSource->Mute());
    // Reading a default writes nothing.
    EXPECT_FALSE(PrefManager::HasKey(PrefManager::KEY_IS_ENABLE_SOUND));
}

TEST_F(AudioManagerTest, SwitchesArePersistedUnderTheirKeysAndSurviveARestart) {
    auto* am = Build();
    am->SetIsSoundEnable(false);
    am->SetIsMusicEnable(false);
    am->SetIsVibrateEnable(true);
    ReopenPrefs();
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("key_is_enable_sound", -1), 0);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("key_is_enable_music", -1), 0);
    EXPECT_EQ(engine::PreferenceStore::Default().GetInt("key_is_enable_vibrate", -1), 1);
    EXPECT_FALSE(am->IsSoundEnable());
    EXPECT_FALSE(am->IsMusicEnable());
    EXPECT_TRUE(am->IsVibrateEnable());
}

TEST_F(AudioManagerTest, MutingSoundMutesBothEffectSourcesButNotTheMusic) {
    auto* am = Build();
    am->SetIsSoundEnable(false);
    EXPECT_TRUE(am->soundSource->Mute());
    EXPECT_TRUE(am->cravingSoundSource->Mute());
    EXPECT_FALSE(am->bgMusicSource->Mute());
    am->SetIsSoundEnable(true);
    EXPECT_FALSE(am->soundSource->Mute());
    EXPECT_FALSE(am->cravingSoundSource->Mute());
}

TEST_F(AudioManagerTest, SettingTheStoredValueAgainDoesNothing) {
    auto* am = Build();
    am->SetIsSoundEnable(false);
    // The setter compares with the stored value and returns early when it is the same. The source
    // therefore stays unmuted, which also means that a repeated call cannot be used to reapply a
    // mute.
    am->soundSource->SetMute(false);  // something else unmuted it
    am->SetIsSoundEnable(false);
    EXPECT_FALSE(am->soundSource->Mute());
}

TEST_F(AudioManagerTest, StoredSoundOffMutesTheEffectsWhenTheServiceStarts) {
    // The preference is written before Build because the service applies it while waking; no frame
    // is ticked before the mutes are checked.
    PrefManager::SetBool(PrefManager::KEY_IS_ENABLE_SOUND, false);
    auto* am = Build();
    EXPECT_TRUE(am->soundSource->Mute());
    EXPECT_TRUE(am->cravingSoundSource->Mute());
    // Music is left alone at start: the home screen decides when it plays.
    EXPECT_FALSE(am->bgMusicSource->IsPlaying());
}

TEST_F(AudioManagerTest, MusicPausesWhenSwitchedOffAndResumesWhenSwitchedOn) {
    auto* am = Build();
    am->PlayBackgroundMusic();
    ASSERT_TRUE(am->bgMusicSource->IsPlaying());
    am->SetIsMusicEnable(false);
    EXPECT_FALSE(am->bgMusicSource->IsPlaying());
    EXPECT_TRUE(am->bgMusicSource->IsPaused());
    // A request made while the switch is off is dropped and leaves the paused track as it was, so
    // switching music back on picks it up. StopBackgroundMusic differs from the switch in that it
    // clears the paused state too.
    am->PlayBackgroundMusic();  // the switch is off
    EXPECT_FALSE(am->bgMusicSource->IsPlaying());
    am->SetIsMusicEnable(true);
    EXPECT_TRUE(am->bgMusicSource->IsPlaying());
    am->StopBackgroundMusic();
    EXPECT_FALSE(am->bgMusicSource->IsPlaying());
    EXPECT_FALSE(am->bgMusicSource->IsPaused());
}

TEST_F(AudioManagerTest, OneShotsMixAndStopSoundEndsThem) {
    auto* am = Build();
    am->PlayButtonClickSound();
    // Both calls play on soundSource as one-shots, so the second adds to the first and does not
    // replace it, giving a count of 2.
    am->PlaySound(am->clickSound, 0.4f);
    EXPECT_EQ(am->soundSource->OneShotCount(), 2);
    am->StopSound();
    EXPECT_EQ(am->soundSource->OneShotCount(), 0);
}

TEST_F(AudioManagerTest, CuttingSoundLoopsUntilStopped) {
    auto* am = Build();
    // The looping comes from the flag set in Build. No time passes here, so the test covers
    // starting and stopping, not the wrap at the end of the 2 s clip.
    am->PlayCravingSound();
    EXPECT_TRUE(am->cravingSoundSource->IsPlaying());
    am->StopCravingSound();
    EXPECT_FALSE(am->cravingSoundSource->IsPlaying());
}

TEST_F(AudioManagerTest, VibratesOnlyWhenTheSwitchIsOn) {
    auto* am = Build();
    // Vibration is off in a fresh store, so this call must not reach the device's counter. The
    // same call after the switch is on moves it from 0 to 1.
    am->Vibrate();
    EXPECT_EQ(Device::Local()->Vibrations(), 0);
    am->SetIsVibrateEnable(true);
    am->Vibrate();
    EXPECT_EQ(Device::Local()->Vibrations(), 1);
}

TEST_F(AudioManagerTest, EveryOperationToleratesMissingSources) {
    auto* am = Build(/*withSources=*/false);
    // Each switch goes off and then on because a setter given the stored value returns early. Both
    // are on by default, so all four calls are real changes that reach the code for the missing
    // sources.
    am->SetIsSoundEnable(false);
    am->SetIsMusicEnable(false);
    am->SetIsSoundEnable(true);
    am->SetIsMusicEnable(true);
    am->PlayButtonClickSound();
    am->StopSound();
    am->PlayCravingSound();
    am->StopCravingSound();
    am->PlayBackgroundMusic();
    am->StopBackgroundMusic();
    EXPECT_TRUE(am->IsSoundEnable());
}

TEST_F(AudioManagerTest, TheBuiltServiceCarriesTheGamesSounds) {
    AudioManager* am = spindle::SharedPanels::BuildAudioManager();
    ASSERT_TRUE(am->clickSound && am->collectedCoinSound);
    EXPECT_LT(am->clickSound->Length(), 0.2f);
    ASSERT_TRUE(am->bgMusicSource->Clip() && am->cravingSoundSource->Clip());
    EXPECT_TRUE(am->bgMusicSource->Loop());
    EXPECT_TRUE(am->cravingSoundSource->Loop());
    EXPECT_GT(am->bgMusicSource->Clip()->Length(), 10.0f);
    // Loading one name twice gives the same pointer, so the clip is shared between callers. An
    // unknown name gives null and no exception, which callers have to allow for.
    EXPECT_EQ(AudioManager::LoadClip("voice_happy"), AudioManager::LoadClip("voice_happy"));
    EXPECT_EQ(AudioManager::LoadClip("no_such_sound"), nullptr);
    am->PlayButtonClickSound();
    EXPECT_EQ(am->soundSource->OneShotCount(), 1);
}

// Every coin of a flight clinks as it lands on the counter.
TEST_F(AudioManagerTest, CoinsLandingOnACounterPlayTheCoinSound) {
    AudioManager* am = spindle::SharedPanels::BuildAudioManager();
    auto* go = GameObject::Create("Coins");
    auto* coins = go->AddComponent<spindle::CoinManger>();
    coins->minDuration = coins->maxDuration = 0.2f;  // all land in one frame, their clinks still playing
    bool landed = false;
    coins->Animate({0, 0, 0}, {1, 1, 0}, 3, [&] { landed = true; });
    Tick();
    EXPECT_EQ(am->soundSource->OneShotCount(), 0);
    for (int i = 0; i < 90 && !landed; ++i) Tick();
    ASSERT_TRUE(landed);
    EXPECT_EQ(am->soundSource->OneShotCount(), 3);
}

TEST_F(AudioManagerTest, ButtonClickWithoutTheServiceIsSilent) {
    // ButtonClick is static and looks up the service itself, so buttons can call it in scenes that
    // have no AudioManager.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::ButtonClick();
}

}  // namespace
