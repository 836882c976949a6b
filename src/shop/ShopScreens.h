#pragma once
// Builds the shop's screens on a canvas: the decoration shop with its tabs
// and cards, the hilt shop, and the three small panels they share, all
// hidden. The home scene calls Build once and wires its own operations
// (offers, navigation, tutorials, coin counter) into the panels.
namespace engine {
class Transform;
}

namespace spindle {

class ClaimItemShopConfirmationPanel;
class HiltShopPanel;
class NotEnoughCoinPanel;
class PurchaseConfirmationPanel;
class ShopPanel;

struct ShopScreensParts {
    ShopPanel* shop = nullptr;
    HiltShopPanel* hiltShop = nullptr;
    PurchaseConfirmationPanel* confirmation = nullptr;
    ClaimItemShopConfirmationPanel* claim = nullptr;
    NotEnoughCoinPanel* notEnoughCoin = nullptr;
    engine::Transform* bundleContent = nullptr;  // the bundles' tab, for the bundle cards
};

class ShopScreens {
public:
    static constexpr int BUNDLE_TAB = 4;
    // Every screen under `parent` (a full-screen canvas object), hidden.
    static ShopScreensParts Build(engine::Transform* parent);
    static ShopPanel* BuildShop(engine::Transform* parent, engine::Transform** bundleContent);
};

}  // namespace spindle
