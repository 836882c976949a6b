/*
 * Tests the small panels that scenes share, and the manager that hands them out. The manager's
 * static accessors throw until an instance exists and afterwards return whatever its fields hold.
 * The other tests each build one component on a bare object: the offline overlay, the tutorial
 * pieces and the loading panel with its animator speed.
 */
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelAnimations.h"
#include "ui/PanelOffline.h"
#include "ui/SharedUIManager.h"
#include "ui/TutorialPanel.h"
#include "ui/UiFixture.h"

using namespace engine;
using namespace spindle;

namespace {

class SharedPanelsTest : public spindle::test::UiTest {};

TEST_F(SharedPanelsTest, SharedPanelsFailBeforeTheManagerExists) {
    ASSERT_EQ(SharedUIManager::Instance(), nullptr);
    try {
        SharedUIManager::LoadingPanel();
        FAIL() << "no error";
    } catch (const std::logic_error& e) { EXPECT_STREQ(e.what(), "ShareUiManagger is not initialized"); }
    EXPECT_THROW(SharedUIManager::LoadingTarnPanel(), std::logic_error);
    EXPECT_THROW(SharedUIManager::SettingPanel(), std::logic_error);
    EXPECT_THROW(SharedUIManager::RatingPanel(), std::logic_error);
    EXPECT_THROW(SharedUIManager::OfflinePanelObj(), std::logic_error);

    auto* go = GameObject::Create("SharedUI");
    // Adding the component registers the instance right away, with no tick, so the accessors below
    // work at once.
    auto* m = go->AddComponent<SharedUIManager>();
    auto* overlay = GameObject::Create("Offline");
    m->offlinePanelObj = overlay;
    EXPECT_EQ(SharedUIManager::OfflinePanelObj(), overlay);
    // With a manager present, a panel that was not assigned comes back as null and no longer
    // throws, so callers must check for it.
    EXPECT_EQ(SharedUIManager::LoadingPanel(), nullptr);
    EXPECT_TRUE(go->DontDestroy());
}

TEST_F(SharedPanelsTest, OfflineOverlayLeavesOnceTheNetworkIsBack) {
    Device::Local()->SetOffline(true);
    auto* overlay = GameObject::Create("Offline");
    overlay->AddComponent<PanelOffline>();
    // While the device is offline the overlay must survive several frames. It checks the network
    // as it ticks, so one frame after the connection returns is enough for it to switch itself
    // off.
    Tick(3);
    EXPECT_TRUE(overlay->ActiveSelf());
    Device::Local()->SetOffline(false);
    Tick();
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(SharedPanelsTest, TutorialSwitchesItsBackgroundAndHand) {
    auto* t = GameObject::Create("Tutorial")->AddComponent<TutorialPanel>();
    t->bgImgObj = GameObject::Create("Dim", t->transform());
    t->handImgObj = GameObject::Create("Hand", t->transform());
    t->EnableTutorial(false);
    EXPECT_FALSE(t->bgImgObj->ActiveSelf());
    EXPECT_FALSE(t->handImgObj->ActiveSelf());
    t->EnableTutorial(true);
    EXPECT_TRUE(t->bgImgObj->ActiveSelf());
    EXPECT_TRUE(t->handImgObj->ActiveSelf());
}

TEST_F(SharedPanelsTest, LoadingPanelSpeedDrivesItsAnimator) {
    auto* go = GameObject::Create("Loading");
    auto* panel = go->AddComponent<LoadingPanel>();
    EXPECT_FLOAT_EQ(panel->Speed(), 1.0f);
    panel->SetSpeed(3);  // no animator: nothing to drive
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;
    // Show ignores a panel whose object is already on and drops the callback, so the object is
    // switched off first to make the Show below a real transition.
    go->SetActive(false);
    panel->SetSpeed(2);
    EXPECT_FLOAT_EQ(anim->Speed(), 2.0f);
    EXPECT_FLOAT_EQ(panel->Speed(), 2.0f);
    // The 0.25 s fade at double speed is done in about 0.125 s.
    bool shown = false;
    panel->Show(true, [&] { shown = true; });
    // 9 frames are 0.15 s, which at double speed covers 0.3 s of the clip and passes its 0.25 s.
    // At normal speed the fade would still be running, so this also proves that the speed took
    // effect.
    Tick(9);
    EXPECT_TRUE(shown);
}

}  // namespace
