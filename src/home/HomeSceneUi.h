#pragma once
// The home canvas's widgets: the settings button, the coin counter, the rank
// panel, the bottom navigation with Play, and the order panel's cards.
namespace engine {
class Transform;
}

namespace spindle {

class HomeUiController;

struct HomeSceneUi {
    // Builds the top bar and the navigation into `canvas`, filling `home`'s
    // fields; returns the layer that holds them.
    static engine::Transform* Build(engine::Transform* canvas, HomeUiController& home);
    // The order panel (hidden) with its two cards and the outline bubble.
    static void BuildOfferPanel(engine::Transform* canvas, HomeUiController& home);
};

}  // namespace spindle
