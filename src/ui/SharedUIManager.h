#pragma once
// The panels every scene uses, living across scene loads: the scene-change
// curtain, the branded curtain, settings, the rating prompt and the offline
// overlay. Reaching one before the manager exists is a programming error.
// Lifecycle: Awake (Singleton).
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/Singleton.h"

namespace spindle {

class LoadingPanel;
class PanelLoadingTarn;
class SettingPanel;
class RatingPanel;  // the rating prompt, built by the services layer

class SharedUIManager : public Singleton<SharedUIManager> {
public:
    // Scene data.
    engine::Ref<spindle::LoadingPanel> loadingPanel;
    engine::Ref<PanelLoadingTarn> loadingTarnPanel;
    engine::Ref<spindle::SettingPanel> settingPanel;
    engine::Ref<spindle::RatingPanel> ratingPanel;
    engine::Ref<engine::GameObject> offlinePanelObj;

    // Each throws std::logic_error("ShareUiManagger is not initialized") without an instance.
    static spindle::LoadingPanel* LoadingPanel() { return Checked()->loadingPanel.Get(); }
    static PanelLoadingTarn* LoadingTarnPanel() { return Checked()->loadingTarnPanel.Get(); }
    static spindle::SettingPanel* SettingPanel() { return Checked()->settingPanel.Get(); }
    static spindle::RatingPanel* RatingPanel() { return Checked()->ratingPanel.Get(); }
    static engine::GameObject* OfflinePanelObj() { return Checked()->offlinePanelObj.Get(); }

private:
    static SharedUIManager* Checked() {
        SharedUIManager* m = Instance();
        if (!m) throw std::logic_error("ShareUiManagger is not initialized");
        return m;
    }
};

}  // namespace spindle
