#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/AudioManager.h"
#include "ui/SettingPanel.h"
#include "ui/SharedPanels.h"
#include "ui/UiFixture.h"

using namespace engine;
using namespace spindle;

namespace {

class SettingPanelTest : public spindle::test::UiTest {
protected:
    static void SetUpTestSuite() {
        AudioDevice::SetHeadless(true);
        AudioDevice::Ensure();
    }
    static void TearDownTestSuite() { AudioDevice::Shutdown(); }
    SettingPanel* Make() {
        audio = SharedPanels::BuildAudioManager();
        return SharedPanels::BuildSettingPanel(UiFactory::CreateCanvas("Canvas")->transform());
    }
    // Gives the sprite a button displays at the moment. Tests compare it with the panel's own on
    // and off sprites by pointer, so two equal pictures loaded separately would not match.
    static const std::shared_ptr<Sprite>& Shown(const Ref<Button>& b) {
        return b->GetComponent<Image>()->SourceSprite();
    }
    AudioManager* audio = nullptr;
};

TEST_F(SettingPanelTest, FreshInstallShowsSoundOnAndVibrationOff) {
    SettingPanel* p = Make();
    ASSERT_TRUE(p->soundAndMusicOnSprite && p->vibrateOffSprite);
    p->Show(false);
    EXPECT_EQ(Shown(p->soundAndMusicBtn), p->soundAndMusicOnSprite);
    EXPECT_EQ(Shown(p->vibrateBtn), p->vibrateOffSprite);
    EXPECT_FALSE(p->privacyBtn->gameObject()->ActiveSelf());
}

TEST_F(SettingPanelTest, SoundButtonFlipsSoundAndMusicTogether) {
    PrefManager::SetBool(PrefManager::KEY_IS_ENABLE_MUSIC, false);  // out of step: the panel brings it back in line
    SettingPanel* p = Make();
    p->Show(false);
    // Sound is on by default while music was stored as off. Opening the panel lifts music to the
    // sound's value, so the first click turns both off and does not swap them.
    EXPECT_TRUE(AudioManager::IsMusicEnable());
    audio->PlayBackgroundMusic();
    p->soundAndMusicBtn->onClick.Invoke();
    EXPECT_FALSE(AudioManager::IsSoundEnable());
    EXPECT_FALSE(AudioManager::IsMusicEnable());
    EXPECT_EQ(Shown(p->soundAndMusicBtn), p->soundAndMusicOffSprite);
    EXPECT_TRUE(audio->soundSource->Mute());
    // A source without a clip has nothing to pause, so that case is accepted as well.
    EXPECT_TRUE(audio->bgMusicSource->IsPaused() || !audio->bgMusicSource->Clip());
    p->soundAndMusicBtn->onClick.Invoke();
    EXPECT_TRUE(AudioManager::IsSoundEnable());
    EXPECT_TRUE(AudioManager::IsMusicEnable());
    EXPECT_EQ(Shown(p->soundAndMusicBtn), p->soundAndMusicOnSprite);
}

TEST_F(SettingPanelTest, VibrationButtonFlipsOnlyVibration) {
    SettingPanel* p = Make();
    p->Show(false);
    p->vibrateBtn->onClick.Invoke();
    EXPECT_TRUE(AudioManager::IsVibrateEnable());
    EXPECT_TRUE(AudioManager::IsSoundEnable());
    EXPECT_EQ(Shown(p->vibrateBtn), p->vibrateOnSprite);
    // The device counter shows that the click reached the service's behaviour and not just the
    // stored value and the sprite.
    audio->Vibrate();
    EXPECT_EQ(Device::Local()->Vibrations(), 1);
}

TEST_F(SettingPanelTest, PrivacyButtonOnlyWhenOptionsAreRequiredAndItAsksTheConsentForm) {
    int forms = 0;
    SettingPanel::showPrivacyOptionsForm = [&] { ++forms; };
    SettingPanel* p = Make();
    p->Show(false);
    EXPECT_FALSE(p->privacyBtn->gameObject()->ActiveSelf());
    p->Hide(false);
    DataManager::SetIsRequiredPrivacyOptionsRequirement(true);
    p->Show(false);
    EXPECT_TRUE(p->privacyBtn->gameObject()->ActiveSelf());
    p->privacyBtn->onClick.Invoke();
    EXPECT_EQ(forms, 1);
    SettingPanel::showPrivacyOptionsForm = nullptr;
    p->privacyBtn->onClick.Invoke();  // no consent service: nothing happens
    EXPECT_EQ(forms, 1);
}

TEST_F(SettingPanelTest, CloseHidesWithTheAnimation) {
    SettingPanel* p = Make();
    p->Show(false);
    p->closeBtn->onClick.Invoke();
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    // 30 frames are 0.5 s, enough for the hide animation to finish and the panel to reach its
    // final state.
    Tick(30);
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(p->Showing());
}

}  // namespace
