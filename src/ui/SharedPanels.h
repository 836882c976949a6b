#pragma once
// Builds the shared interface the start-up scene keeps for the whole run: one
// canvas above every scene's canvases holding the loading curtains, the
// settings dialog, the offline overlay and the toast, registered with
// SharedUIManager; and the audio service with its three sources and clips.
//
//   SharedPanels::BuildAudioManager();
//   SharedUIManager* ui = SharedPanels::Build();
//   SharedUIManager::SettingPanel()->Show(true);
//   ToastMessage::Instance()->ShowToast("Ad is not available at the moment");
#include "engine/math/Math.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace spindle {

class AudioManager;
class LoadingPanel;
class PanelLoadingTarn;
class SettingPanel;
class SharedUIManager;
class ToastMessage;

class SharedPanels {
public:
    // Sorting order of the shared canvas: over the scenes' own interface.
    static constexpr int CANVAS_ORDER = 100;

    // The canvas, every shared panel (hidden) and the toast, with the manager
    // on the canvas object (kept across scene loads).
    static SharedUIManager* Build();
    // The audio service on its own object, with the click, coin, cutting and music clips.
    static AudioManager* BuildAudioManager();

    // The pieces, for galleries and tests.
    static LoadingPanel* BuildLoadingPanel(engine::Transform* parent);
    static PanelLoadingTarn* BuildLoadingTarnPanel(engine::Transform* parent);
    static SettingPanel* BuildSettingPanel(engine::Transform* parent);
    static engine::GameObject* BuildOfflinePanel(engine::Transform* parent);
    static ToastMessage* BuildToast(engine::Transform* parent);
};

}  // namespace spindle
