#pragma once
// Frames the lathe on every portrait screen. The play camera's orthographic
// size grows until the whole lathe, headstock to tailstock with a margin,
// fits the width (a tall phone is narrower than the 9:16 the scene is drawn
// for). The view is the designed one scaled about the workbench the lathe
// stands on, and the background, centred on the camera, scales with it: the
// bench stays under the lathe, the wall above it and the bench below it grow,
// and the HUD keeps its share of the screen at the top and the bottom. While
// the piece is judged at the shop counter the view fits the piece and the
// pattern beside it the same way, scaled about the counter's top so the
// counter of the picture stays under them.
// Lifecycle: LateUpdate (before the frame is drawn; only changes are applied).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spindle {

class FillScreen;

class LatheCameraFit : public engine::Component {
public:
    // Scene-set: half the width the lathe needs around x = 0, the designed
    // size and centre height, the height the view scales about (the bench's
    // top), and the background that covers the view.
    float latheHalfWidth = 3.0f;
    float baseOrthographicSize = 4.0f;
    float baseY = 0.0f;
    float anchorY = 0.0f;
    // Scene-set for the judging: half the width the piece and its mirrored
    // pattern need, and the counter's top.
    float counterHalfWidth = 2.0f;
    float counterY = 0.0f;
    engine::Ref<FillScreen> background;

    // The orthographic size that shows `halfWidth` either side of the centre
    // at `aspect` (width over height), never below `baseSize`.
    static float FitSize(float baseSize, float halfWidth, float aspect);

    void LateUpdate() override;
};

}  // namespace spindle
