#pragma once
// The grinding stage's tool group: a slider that sets the sponge's width. While
// the slider is held the sponge backs away instead of sanding.
// Lifecycle: Awake (slider listener).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Slider;
}

namespace spindle {

class ChiselShape;
class TurningSponge;

class SpongeButtonGroup : public engine::Component {
public:
    static constexpr float MAX_SPONGE_SCALE = 4.5f;
    static constexpr float MIN_SPONGE_SCALE = 1.0f;

    engine::Ref<engine::Slider> spongeSizeSlider;

    void SetSponge(engine::GameObject* sponge);
    void ResetSizeSponge();
    void OnBeginChangeSize();
    void OnEndChangeSize();
    void OnChangeSpongeSize(float percent);

    void Awake() override;
    const std::vector<engine::Vector2>& OriginalSpongeBound() const { return originalSpongeBound; }

private:
    engine::Ref<engine::GameObject> spongeObj;
    engine::Ref<ChiselShape> spongeShape;
    engine::Ref<TurningSponge> turningSponge;
    std::vector<engine::Vector2> originalSpongeBound;
};

}  // namespace spindle
