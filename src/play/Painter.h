#pragma once
// The brush: each stamp lays the brush texture, tinted with the brush
// colour, onto every part of the subject's surface under a square of the
// screen (brushSize pixels a side) centred on a world point's projection.
// Stamps are drawn on the device in the subject's texture space (pass 0 of
// uvSpaceMaterial) and blended over the layer; nothing is read back. The
// stamps of one call go in one draw (STAMPS_PER_DRAW at a time), each laid
// over the ones before it.
// Lifecycle: Awake (main camera).
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "play/PaintingController.h"

namespace spindle {

class Painter : public engine::Component {
public:
    // Scene-set: pass 0 renders a stroke in texture space (PaintShaders::CreateUVSpaceMaterial).
    std::shared_ptr<engine::Material> uvSpaceMaterial;
    // Side of the brush square in screen pixels (the chosen marker's size).
    float brushSize = 50.0f;
    engine::Color color = engine::Color::White();
    // The paint layer strokes go to.
    engine::Ref<PaintingController> subject;
    // The brush's shape: its alpha weights the colour (white: a hard square).
    std::shared_ptr<engine::Texture> brushTexture;

    // Stamps one draw of the stroke pass takes ("_Stamps[0]" to "_Stamps[7]").
    static constexpr int STAMPS_PER_DRAW = 8;

    void Awake() override;

    // One stamp centred on the screen projection of `brushPos`.
    void Paint(const engine::Vector3& brushPos) { Paint(std::span<const engine::Vector3>(&brushPos, 1)); }
    // Stamps along a stroke, in order, with the current size and colour.
    void Paint(std::span<const engine::Vector3> brushPositions);

    // The brush square in normalised screen coordinates: uvRect is (x0, y0,
    // w, h) from the lower-left corner, uvClamp the corners (x0, y0, x1, y1)
    // cut to the screen.
    struct BrushRects {
        engine::Vector4 uvRect;
        engine::Vector4 uvClamp;
    };
    static BrushRects ComputeBrushRects(const engine::Vector2& screen, float size, float screenWidth,
                                        float screenHeight);

    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    // Tools and tests that draw with another camera.
    void SetMainCamera(engine::Camera* cam) { mainCamera = cam; }

private:
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace spindle
