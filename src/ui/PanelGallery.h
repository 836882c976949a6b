#pragma once
// The "PanelGallery" scene: the shared panels at full size on the workshop
// backdrop, taking turns on a loop (frames at 60 per second):
//   settings popping in (frame ~8), settings with a toast (60), loading
//   curtain (220), branded curtain (360), offline overlay (480).
// AddToUiGallery puts a toast and two miniature screens (the loading curtain
// and the settings dialog caught half-way through its pop-in) on the
// UiGallery stage.
namespace spindle {

class PanelGallery {
public:
    static constexpr const char* kSceneName = "PanelGallery";
    // The scene builder (registered under kSceneName).
    static void Build();
    // Registers the UiGallery extra; call once before that scene is built.
    static void AddToUiGallery();
};

}  // namespace spindle
