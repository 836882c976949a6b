#pragma once
// Builds the play scene: camera and light, the workshop and evaluation
// backgrounds, the lathe, the workpiece with its paint layer, the pattern
// silhouettes, the brush, the spawn points, the HUD with its tool groups and
// results panel, and the customers.
#include <string>

namespace spindle {

struct PlayScene {
    static constexpr const char* kSceneName = "PlayScene";
    static constexpr int kBuildIndex = 2;
    // World layout (world units; the camera sees 4.5 x 8 of them).
    static constexpr float kOrthographicSize = 4.0f;
    static constexpr float kPixelsPerUnit = 240.0f;  // reference pixels per world unit
    static constexpr float kCameraY = -0.483f;       // puts the lathe axis on the art's axis line

    // Builds the scene. With `patternId` >= 0 that pattern is ordered first
    // (as the order panel would), else a random normal one.
    static void Build(int patternId = -1);
};

}  // namespace spindle
