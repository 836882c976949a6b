#pragma once
// One colour choice of the painting stage: a pair of colours the brush sweeps
// between, the swatch shown on its button, and whether it is usable without
// unlocking. Loaded from assets/data/colors.json and shared read-only.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace spindle {

struct ColorInfo {
    std::string name;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    // The swatch picture on the colour button: a paint blob running from the
    // start to the end colour.
    std::shared_ptr<engine::Texture2D> texture;
    bool isFree = false;

    // Draws the swatch for a colour pair (size x size texels, transparent outside the blob).
    static std::shared_ptr<engine::Texture2D> MakeSwatch(const engine::Color& start, const engine::Color& end,
                                                         int size = 96);
};

}  // namespace spindle
