#pragma once
// Draws the network's banner views as the phone would: a bar at the view's
// position, sized from its dp size, showing the advertiser; a collapsible
// banner opens as a tall card with a collapse button. A tap on a bar opens
// the advertiser's page and reports the click.
// Lifecycle: Awake (kept across scenes), LateUpdate (follows the views).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdObjects.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace spindle {

class AdBannerLayer : public engine::Component {
public:
    static constexpr int CANVAS_ORDER = 90;      // over the scenes, under the shared curtains
    static constexpr float UNITS_PER_DP = 3.0f;  // 1080 reference units across a 360 dp phone

    static AdBannerLayer* EnsureCreated();
    static AdBannerLayer* Instance() { return instance_; }

    // On-screen bars in view order (tests, the player bot).
    struct Bar {
        std::weak_ptr<platform::BannerView> view;
        engine::Ref<engine::GameObject> root, card, expanded;
        engine::Ref<engine::Image> icon, image;
        engine::Ref<engine::Text> headline, body;
        engine::Ref<engine::Button> open, collapse;
        std::string key;  // what the bar shows now; relaid only when it changes
    };
    const std::vector<Bar>& Bars() const { return bars_; }
    // Screen pixels the bars at the bottom edge cover, collapsed: what the
    // screens keep their bottom controls above. An open collapsible banner is
    // left to cover them until it is collapsed, so nothing jumps for it.
    static float BottomInsetPixels();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Bar BuildBar(const std::shared_ptr<platform::BannerView>& view);
    void Layout(Bar& bar, const platform::BannerView::State& s);
    std::vector<Bar> bars_;
    static inline AdBannerLayer* instance_ = nullptr;
};

// Lifts the bottom edge of its rect (stretched over its parent) over the
// bars at the bottom of the screen, and lowers it again when they go.
// Lifecycle: OnEnable, LateUpdate.
class KeepAboveBottomBanners : public engine::Component {
public:
    // Also on enabling: a bar shown again is in place on its first frame,
    // not where it was when it was hidden.
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace spindle
