#pragma once
// Builds the play scene: camera and light, the workshop and evaluation
// backgrounds, the lathe, the workpiece with its paint layer, the pattern
// silhouettes, the brush, the spawn points, the HUD with its tool groups and
// results panel, and the customers.
#include <string>

namespace engine {
class AnimatorController;
}

namespace spindle {

struct PlayScene {
    static constexpr const char* kSceneName = "PlayScene";
    static constexpr int kBuildIndex = 2;
    // World layout (world units; at 9:16 the camera sees 4.5 x 8 of them,
    // more on wider or taller screens, LatheCameraFit).
    static constexpr float kOrthographicSize = 4.0f;
    static constexpr float kPixelsPerUnit = 240.0f;  // reference pixels per world unit
    static constexpr float kCameraY = -0.483f;       // puts the lathe axis on the art's axis line
    // The workbench's top in the background art (1300 of its 1920 pixels down).
    static constexpr float kBenchY = kCameraY + (960.0f - 1300.0f) / 240.0f;
    // The headstock and tailstock pictures' scale, and the room either side
    // of the lathe's ends that a narrow screen still shows.
    static constexpr float kStockScale = 0.8f;
    static constexpr float kLatheMargin = 0.1f;
    // The room either side of the judged piece and its pattern at the counter.
    static constexpr float kCounterMargin = 0.25f;
    // Half the width the whole lathe takes around x = 0: the blank, the
    // headstock's 311 drawn pixels beyond its left end (the tailstock's 254
    // beyond the right end are fewer), and the margin.
    static float LatheHalfWidth();
    // The shop counter's top in the evaluation picture (1200 of its 1920 pixels down).
    static constexpr float kCounterY = kCameraY + kOrthographicSize - 1200.0f / kPixelsPerUnit;
    // Half the width the judged piece and its mirrored pattern take around
    // x = 0: where the workpiece's presentation leaves it and at what scale,
    // the blank's half width at that scale, and the margin.
    static float CounterHalfWidth(const engine::AnimatorController& workpieceAnimator);

    // Builds the scene. With `patternId` >= 0 that pattern is ordered first
    // (as the order panel would), else a random normal one.
    static void Build(int patternId = -1);
};

}  // namespace spindle
