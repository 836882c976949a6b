#include <stdexcept>

#include "engine/core/GameObject.h"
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
    auto* m = go->AddComponent<SharedUIManager>();
    auto* overlay = GameObject::Create("Offline");
    m->offlinePanelObj = overlay;
    EXPECT_EQ(SharedUIManager::OfflinePanelObj(), overlay);
    EXPECT_EQ(SharedUIManager::LoadingPanel(), nullptr);
    EXPECT_TRUE(go->DontDestroy());
}

TEST_F(SharedPanelsTest, OfflineOverlayLeavesOnceTheNetworkIsBack) {
    Device::Local()->SetOffline(true);
    auto* overlay = GameObject::Create("Offline");
    overlay->AddComponent<PanelOffline>();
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

}  // namespace
