#pragma once
// The brush: each Paint stamps the brush texture, tinted with the brush
// colour, onto every part of the subject's surface under a square of the
// screen (brushSize pixels a side) centred on a world point's projection.
// The stamp is drawn on the device in the subject's texture space (pass 0 of
// uvSpaceMaterial); nothing is read back.
// Lifecycle: Awake (main camera).
#include <memory>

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

    void Awake() override;

    // One stamp centred on the screen projection of `brushPos`.
    void Paint(const engine::Vector3& brushPos);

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
