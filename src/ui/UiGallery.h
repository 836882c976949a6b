#pragma once
// The "UiGallery" scene: every interface widget on the workshop backdrop, to
// look at (`spindle --scene UiGallery`) and to screenshot. The lower part of
// the screen, above the counter, is left free as the stage for animated
// extras (characters, particles, panels, toasts): add them in Build, under
// Parts::stage, or through AddExtra.
#include <functional>

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace spindle {

class UiGallery {
public:
    static constexpr const char* kSceneName = "UiGallery";

    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::RectTransform* panel = nullptr;  // the widget panel
        engine::RectTransform* stage = nullptr;  // free area of the counter (bottom third of the screen)
    };

    // The scene builder (registered under kSceneName).
    static Parts Build();
    // Runs after every later Build, with the parts just built.
    static void AddExtra(std::function<void(const Parts&)> extra);
};

}  // namespace spindle
