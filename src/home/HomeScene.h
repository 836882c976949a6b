#pragma once
// Builds the home scene: the camera over the workshop picture, the
// decorations, the customers behind the table, the tips jar, the coin
// counter, the rank panel, the bottom navigation and the order panel.
// Other parts of the home add their panels through extensions, registered
// once at start-up and run, in order, each time the scene is built.
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace spindle {

class HomeUiController;

struct HomeScene {
    static constexpr const char* kSceneName = "Home";
    static constexpr int kBuildIndex = 1;
    // The workshop picture (1080 x 1920 reference pixels) fills the camera's view.
    static constexpr float kOrthographicSize = 5.0f;
    static constexpr float kPixelsPerUnit = 192.0f;
    // Sorting orders of the world: the picture, the decorations from, the customers (behind the table).
    static constexpr int kBackgroundOrder = -100;
    static constexpr int kDecorOrder = -90;
    static constexpr int kCustomerOrder = -85;
    static constexpr int kJarOrder = -76;

    // A reference pixel of the workshop picture (y down) in world units.
    static engine::Vector3 World(engine::Vector2 px, float z = 0);

    // What an extension gets to plug its panels in.
    struct Parts {
        HomeUiController* home = nullptr;
        engine::Transform* world = nullptr;   // world-space root (sprites, skeletons)
        engine::Transform* canvas = nullptr;  // the home canvas: panels go here, over the navigation
        engine::Transform* hud = nullptr;     // the coin counter, rank panel and navigation
    };
    using Extension = std::function<void(const Parts&)>;
    // Adds (or, under the same name, replaces) an extension.
    static void AddExtension(const std::string& name, Extension extension);
    static void ClearExtensions();

    static void Build();
};

}  // namespace spindle
