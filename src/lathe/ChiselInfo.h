#pragma once
// One chisel kind of the picker: its name (also the chisel object's name),
// the picture on its button, whether it is owned without buying, and the
// template the turning stage makes the chisel from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {
class Texture2D;
}

namespace spindle {

// What a chisel template is built from (assets/data/chisel_table.json).
struct ChiselTemplateData {
    engine::Vector2 offset{0, 0};         // from the chisel position to the outline's origin
    std::vector<engine::Vector2> points;  // cutting outline, convex, counter-clockwise
    float dragRadius = 0.1f;              // how near the chisel a touch must start
    std::string blade;                    // blade picture
    engine::Vector2 bladeTip{0, 0};       // its cutting tip, image pixels from the top left
    engine::Vector2 bladeSocket{0, 0};    // where its shank enters the hilt, image pixels
};

struct ChiselInfo {
    std::string name;
    std::string buttonTexture;  // asset name of the picker picture
    engine::Prefab chiselTemplate;
    bool isFree = false;
    ChiselTemplateData data;

    // The picker picture, loaded on first use (nullptr when missing).
    std::shared_ptr<engine::Texture2D> ButtonTexture() const;
};

}  // namespace spindle
