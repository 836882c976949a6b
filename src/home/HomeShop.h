#pragma once
// Plugs the shop's screens into the home scene: the decoration shop and the
// hilt shop behind their navigation buttons, the shared small panels, the
// coin counter, the bundles and the home tutorials.
namespace spindle {

class HomeShop {
public:
    // Registers the home scene extension (once, at start-up).
    static void Register();
};

}  // namespace spindle
