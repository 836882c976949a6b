#pragma once
// The order card's picture of a pattern: the piece's silhouette (the outline
// and its mirror about the axis) filled into a small texture, centred and
// scaled to fit.
#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace spindle {

class PatternShape;

struct PatternPreview {
    static std::shared_ptr<engine::Texture2D> Render(const PatternShape& shape, int width, int height,
                                                     engine::Color fill, engine::Color edge);
    static std::shared_ptr<engine::Sprite> Sprite(const PatternShape& shape, int width, int height);
};

}  // namespace spindle
