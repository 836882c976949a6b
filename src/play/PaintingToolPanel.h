#pragma once
// The painting stage's tool panel: a row of colour swatches and a row of
// marker pens. Free items are chosen with a tap; locked ones are unlocked for
// good by a rewarded advert. Items find their catalogue entry by their
// sibling index. Showing the panel puts colour 0 and marker 2 in hand.
// Lifecycle: Awake (items), OnEnable (default choices), OnDestroy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace spindle {

class ItemColor;
class ItemMarker;

class PaintingToolPanel : public engine::Component {
public:
    static constexpr int DEFAULT_COLOR_INDEX = 0;
    static constexpr int DEFAULT_MARKER_INDEX = 2;

    // The panel and its items under `parent` (a canvas).
    static PaintingToolPanel* Build(engine::Transform* parent);

    void OnEnable() override;
    void InitDefaultMarker();

private:
    engine::Routine DefaultsNextFrame();
};

// One swatch or pen: child 0 its picture, child 1 the tick, child 2 the advert badge.
class PaintingToolItem : public engine::Component {
public:
    enum class Kind { Color, Marker };
    Kind kind = Kind::Color;
    int index = 0;
    bool isFree = false;
    // Raised with the index chosen, per kind.
    static inline engine::Event<int> ColorChanged, MarkerChanged;

    void Awake() override;
    void OnDestroy() override;
    void OnClicked();
    void OnChanged(int idx);
    bool TickShown() const;

private:
    void Choose();
    std::string Id() const;
    engine::Event<int>& Changed() const { return kind == Kind::Color ? ColorChanged : MarkerChanged; }
    engine::Ref<engine::Image> checkImg, adsImg;
    engine::Event<int>::Token listener = 0;
};

}  // namespace spindle
