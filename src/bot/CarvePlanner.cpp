#include "bot/CarvePlanner.h"

#include <algorithm>
#include <cmath>

namespace spindle::bot {

using engine::Vector2;

namespace {
constexpr float kHigh = 1e9f;
constexpr float kLow = -1e9f;
// The drag lets the outline's top rise 0.001 above the axis; stay just under it.
constexpr float kCeilingAboveAxis = 0.0005f;
// How far below an already cut stretch the tool passes, so it is out of
// contact (and its tighter speed limit) there.
constexpr float kClearDrop = 0.06f;
}  // namespace

CarvePlanner::CarvePlanner(std::vector<Vector2> outline, std::vector<Vector2> contour, float axisY)
    : outline_(std::move(outline)), contour_(std::move(contour)), axisY_(axisY) {
    if (contour_.size() >= 2 && contour_.front().x > contour_.back().x) std::reverse(contour_.begin(), contour_.end());
    if (outline_.empty()) return;
    top_ = bottom_ = outline_[0].y;
    left_ = right_ = outline_[0].x;
    for (const Vector2& v : outline_) {
        top_ = std::max(top_, v.y);
        bottom_ = std::min(bottom_, v.y);
        left_ = std::min(left_, v.x);
        right_ = std::max(right_, v.x);
    }
}

float CarvePlanner::UpperEdge(float s) const {
    float best = kLow;
    const size_t k = outline_.size();
    for (size_t i = 0; i < k; ++i) {
        const Vector2 a = outline_[i], b = outline_[(i + 1) % k];
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (s < lo || s > hi) continue;
        if (hi - lo < 1e-7f) {
            best = std::max(best, std::max(a.y, b.y));
        } else {
            const float t = (s - a.x) / (b.x - a.x);
            best = std::max(best, a.y + (b.y - a.y) * t);
        }
    }
    return best;
}

float CarvePlanner::PatternBottom(float x, float margin) const {
    if (contour_.size() < 2) return kHigh;
    const float x0 = contour_.front().x, x1 = contour_.back().x;
    if (x < x0 - margin || x > x1 + margin) return kHigh;
    x = std::clamp(x, x0, x1);
    float best = kHigh;
    for (size_t i = 0; i + 1 < contour_.size(); ++i) {
        const Vector2 a = contour_[i], b = contour_[i + 1];
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (x < lo || x > hi) continue;
        if (hi - lo < 1e-7f) {
            best = std::min(best, std::min(a.y, b.y));
        } else {
            const float t = (x - a.x) / (b.x - a.x);
            best = std::min(best, a.y + (b.y - a.y) * t);
        }
    }
    return best;
}

float CarvePlanner::SafeY(float x, float margin) const {
    float y = axisY_ - top_ + kCeilingAboveAxis;
    if (outline_.empty() || contour_.size() < 2) return y;
    // (pattern - margin) minus the outline's upper edge is piecewise linear
    // in the relative x, so its least value lies at a vertex of either.
    auto consider = [&](float s) {
        if (s < left_ || s > right_) return;
        const float p = PatternBottom(x + s, margin);
        if (p >= kHigh) return;
        y = std::min(y, p - margin - UpperEdge(s));
    };
    for (const Vector2& v : outline_) consider(v.x);
    for (const Vector2& c : contour_) consider(c.x - x);
    consider(contour_.front().x - margin - x);
    consider(contour_.back().x + margin - x);
    return y;
}

void CarvePlanner::Pass(float x0, float x1, float capY, float prevCapY, float margin, float step, float fastStep,
                        float sampleStep, std::vector<CarveLeg>& out) const {
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(x1 - x0) / sampleStep)));
    std::vector<Vector2> pts;
    std::vector<bool> fresh;  // this pass goes higher than the last one here
    pts.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) / static_cast<float>(n));
        const float safe = SafeY(x, margin);
        pts.emplace_back(x, std::min(capY, safe));
        fresh.push_back(std::min(capY, safe) > std::min(prevCapY, safe) + 1e-5f);
    }
    // A stretch needs care where any point within a tool's width cuts afresh.
    const int reach = static_cast<int>(std::ceil((right_ - left_) / sampleStep)) + 1;
    std::vector<bool> careful(pts.size(), false);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!fresh[i]) continue;
        const size_t lo = i >= static_cast<size_t>(reach) ? i - static_cast<size_t>(reach) : 0;
        const size_t hi = std::min(pts.size() - 1, i + static_cast<size_t>(reach));
        for (size_t j = lo; j <= hi; ++j) careful[j] = true;
    }
    // Elsewhere the last pass has cut it all: the tool drops clear of the
    // surface, where it is free to move fast.
    for (size_t i = 0; i < pts.size(); ++i)
        if (!careful[i]) pts[i].y -= kClearDrop;
    out.push_back({pts[0], fastStep, false});
    Vector2 prevDir(0, 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vector2 dir = glm::normalize(pts[i] - pts[i - 1]);
        const float legStep = careful[i] || careful[i - 1] ? step : fastStep;
        // Straight runs at one speed become one leg.
        if (i > 1 && out.back().step == legStep && glm::dot(dir, prevDir) > 0.99999f) {
            out.back().to = pts[i];
        } else {
            out.push_back({pts[i], legStep, legStep == step});
        }
        prevDir = dir;
    }
}

std::vector<CarveLeg> CarvePlanner::Roughing(float left, float right, float bottom, const CarveSettings& s) const {
    std::vector<CarveLeg> legs;
    const float height = top_ - bottom_;
    if (outline_.empty() || height <= 0 || right <= left) return legs;
    // The whole outline clear of the wood at both ends.
    const float xl = left - right_ - 0.05f, xr = right - left_ + 0.05f;
    const float spacing = height * s.passSpacing;
    std::vector<float> levels;  // tip heights
    for (float tip = bottom + spacing; tip < axisY_; tip += spacing) levels.push_back(tip);
    levels.push_back(axisY_ + kCeilingAboveAxis);
    // In under the wood first, so the way to the first pass cuts nothing.
    legs.push_back({{xl, bottom - top_ - 0.15f}, s.travelStep, false});
    bool fromLeft = true;
    float prevCapY = bottom - top_;
    for (size_t k = 0; k < levels.size(); ++k) {
        const float capY = levels[k] - top_;
        const float xa = fromLeft ? xl : xr, xb = fromLeft ? xr : xl;
        legs.push_back({{xa, std::min(capY, SafeY(xa, s.margin))}, s.travelStep, false});
        Pass(xa, xb, capY, prevCapY, s.margin, s.cutStep, s.travelStep, s.sampleStep, legs);
        prevCapY = capY;
        fromLeft = !fromLeft;
    }
    return legs;
}

std::vector<CarveLeg> CarvePlanner::Finishing(float left, float right, bool fromLeft, float margin, float step) const {
    std::vector<CarveLeg> legs;
    if (outline_.empty()) return legs;
    const float xl = left - right_ - 0.05f, xr = right - left_ + 0.05f;
    const float xa = fromLeft ? xl : xr, xb = fromLeft ? xr : xl;
    const float capY = axisY_ - top_ + kCeilingAboveAxis;
    legs.push_back({{xa, SafeY(xa, margin)}, 0.12f, false});
    // Every stretch of the finishing pass is careful.
    Pass(xa, xb, capY, -1e9f, margin, step, step, 0.005f, legs);
    return legs;
}

}  // namespace spindle::bot
