#pragma once
// The third stage: the piece spins and the player paints it with a marker
// that follows the finger. The brush colour sweeps from the chosen pair's
// first colour to its second over two seconds of painting, then starts again.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "play/PlayState.h"

namespace engine {
class Camera;
}

namespace spindle {

class PaintingController;
class Painter;

class ColorPaintingState : public PlayState {
public:
    using PlayState::PlayState;

    static constexpr float HEAD_BRUSH_OFFSET_Y = 2.15f;
    static constexpr float SPIN_DEGREES_PER_SECOND = 80.0f;
    static constexpr float SWAP_SECONDS = 0.2f;
    static constexpr float SWAP_DROP = 10.0f;

    engine::Ref<PaintingController> target;
    engine::Ref<Painter> painter;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> markerSpawnTransform;

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    int StepNumber() const override { return 4; }

    bool IsReplacingMarker() const { return isReplacingMarker; }
    void ChangePainterColor(engine::Color start, engine::Color end);
    void ChangeMarker(const engine::Prefab& newMarker, int newMarkerSize);
    engine::GameObject* MarkerObj() const { return markerObj.Get(); }
    engine::Color CurrentBrushColor() const;
    float ElapsedTimeLerp() const { return elapsedTimeLerp; }

private:
    engine::Routine Schedule();
    bool IsPointerOverUIObject(engine::Vector2 screen);
    std::vector<engine::RaycastResult> results;  // reused by the over-interface test
    engine::Ref<engine::GameObject> markerObj;
    engine::Ref<engine::Camera> cam;
    engine::Color startColor{0, 0, 0, 0}, endColor{0, 0, 0, 0};
    float durationLerp = 2.0f;
    float elapsedTimeLerp = 0;
    bool isReplacingMarker = false;
    const engine::Vector3 idleMarkerPos{0, -10, -10};
};

}  // namespace spindle
