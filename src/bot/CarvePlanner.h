#pragma once
// Plans the chisel's path for a pattern: raster passes from the bottom of the
// wood up to the lathe axis, alternating in direction, each riding up over
// the pattern wherever the pattern reaches into it, so the outline never
// comes closer than a margin to the pattern and no loose crust is left
// between passes; and a finishing pass along the pattern's lower outline.
// Pure geometry in world units (x along the axis, y up, wood below the axis).
#include <vector>

#include "engine/math/Math.h"

namespace spindle::bot {

// One straight move of the chisel's position (not its tip) and the longest
// step per frame the bot takes on it.
struct CarveLeg {
    engine::Vector2 to;
    float step = 0.02f;
    bool cutting = true;  // false: travel outside the wood
};

struct CarveSettings {
    float margin = 0.004f;      // clearance kept from the pattern
    float passSpacing = 0.9f;   // distance between passes as a share of the tool's height
    float sampleStep = 0.005f;  // along the axis
    float cutStep = 0.02f;      // per frame while cutting
    float travelStep = 0.12f;   // per frame outside the wood
};

class CarvePlanner {
public:
    // `outline`: the chisel's cutting outline relative to its position
    // (shape points plus offset), convex and counter-clockwise. `contour`:
    // the pattern's lower outline in world units (y at or below `axisY`)
    // from one end of the piece to the other, without its closing points on
    // the axis.
    CarvePlanner(std::vector<engine::Vector2> outline, std::vector<engine::Vector2> contour, float axisY);

    // The highest chisel y at chisel x that keeps the whole outline `margin`
    // below the pattern (the pattern's ends widened by the margin too) and
    // within the drag ceiling just above the axis.
    float SafeY(float x, float margin) const;

    // Raster passes over the wood [left, right] x [bottom, axis], the first
    // from the left; starts with a travel leg to the first pass.
    std::vector<CarveLeg> Roughing(float left, float right, float bottom, const CarveSettings& s) const;
    // One pass along the pattern from one end to the other at `margin`.
    std::vector<CarveLeg> Finishing(float left, float right, bool fromLeft, float margin, float step) const;

    float ToolTop() const { return top_; }
    float ToolBottom() const { return bottom_; }
    float ToolLeft() const { return left_; }
    float ToolRight() const { return right_; }
    const std::vector<engine::Vector2>& Contour() const { return contour_; }

private:
    // The outline's upper boundary at relative x `s`; very low outside it.
    float UpperEdge(float s) const;
    // The pattern's lowest y at x (its ends stretched by `margin`); very high where there is no pattern.
    float PatternBottom(float x, float margin) const;
    // Chisel positions of one pass at chisel height cap `capY`, from `x0` to
    // `x1`. Stretches the pass at `prevCapY` already cut (within a tool's width)
    // take `fastStep`, the rest `step`.
    void Pass(float x0, float x1, float capY, float prevCapY, float margin, float step, float fastStep,
              float sampleStep, std::vector<CarveLeg>& out) const;

    std::vector<engine::Vector2> outline_, contour_;
    float axisY_;
    float top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

}  // namespace spindle::bot
