#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::shared_ptr<Sprite> LoadUiSprite(const std::string& name) {
    // A bare "panel_light" becomes "art/ui/panel_light.png", and "ui/panel_light" ends at the same
    // path.
    std::string rel = name.find('/') == std::string::npos ? "art/ui/" + name : name;
    if (!rel.starts_with("art/")) rel = "art/" + rel;
    if (!rel.ends_with(".png")) rel += ".png";
    std::shared_ptr<Sprite> s = AssetDatabase::LoadSprite(rel);
    if (!s || s->Border() != Vector4(0)) return s;
    // The art lists borders as left, top, right, bottom (image rows top down).
    if (auto slices = AssetDatabase::LoadJson("art/ui/slices.json"); slices && slices->contains(rel)) {
        // Sprite borders run left, bottom, right, top, so the second and fourth numbers swap: [10,
        // 20, 30, 40] is stored as {10, 40, 30, 20}.
        const auto& b = (*slices)[rel]["border"];
        if (b.is_array() && b.size() == 4 && b[0].is_number())
            s->SetBorder({b[0].get<float>(), b[3].get<float>(), b[2].get<float>(), b[1].get<float>()});
    }
    return s;
}

void Image::SetSprite(const SpriteFrame& f) {
    sprite_ = f;
    source_.reset();
    SetVerticesDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    SpriteFrame f;
    if (s && s->GetTexture()) {
        const Vector4 uv = s->UVRect();
        f.texture = s->GetTexture();
        f.uv = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
        f.size = {s->GetRect().width, s->GetRect().height};
        f.border = s->Border();
    }
    SetSprite(f);
    source_ = std::move(s);
}

bool Image::SetSprite(const std::string& name) {
    auto s = LoadUiSprite(name);
    if (!s) return false;
    SetSprite(std::move(s));
    return true;
}

void Image::SetType(ImageType t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    // Keeps the origin within 0 to 3, since FilledRadial indexes four-entry tables with it; 5
    // wraps to 1.
    fillOrigin_ = origin & 3;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so a bar pushed past full again and again costs no rebuild.
    amount = Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
    fillClockwise_ = cw;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}
void Image::SetEnvelope(bool on) {
    envelope_ = on;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    fillCenter_ = on;
    SetVerticesDirty();
}
void Image::SetBorderScale(float s) {
    borderScale_ = s;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !HasSprite()) return;
    // With both anchors at one point the size delta alone gives the size, whatever the parent
    // measures.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(sprite_.size);
}

// Fits the largest centred rectangle of the sprite's aspect inside r. A square sprite in 200 x 100
// becomes 100 x 100, moved right by 50. Empty sizes return r unchanged, which also avoids dividing
// by zero.
Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect_ || !HasSprite() || sprite_.size.x <= 0 || sprite_.size.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = sprite_.size.x / sprite_.size.y;
    Rect out = r;
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * 0.5f;
    }
    return out;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    Rect uv;
    if (HasSprite()) {
        uv = sprite_.UvRect();
    } else {
        const Vector2 w = UiAtlas::Get().WhiteUv();
        uv = {w.x, w.y, 0, 0};
    }
    if (type_ == ImageType::Simple && envelope_ && HasSprite() && sprite_.size.x > 0 && sprite_.size.y > 0 &&
        rect.width > 0 && rect.height > 0) {
        // Crop the texture, not the rectangle: the picture keeps its shape and stays inside.
        const float want = rect.width / rect.height, have = sprite_.size.x / sprite_.size.y;
        // A rectangle wider than the sprite loses texture at top and bottom. For 200 x 100 and a
        // square sprite, want is 2 and have is 1, so the middle half of the height is shown.
        if (want > have) {
            const float h = uv.height * have / want;
            uv = {uv.x, uv.y + (uv.height - h) * 0.5f, uv.width, h};
        } else {
            const float w = uv.width * want / have;
            uv = {uv.x + (uv.width - w) * 0.5f, uv.y, w, uv.height};
        }
        Simple(mesh, rect, uv);
        return;
    }
    switch (type_) {
        case ImageType::Simple: Simple(mesh, DrawRect(rect), uv); break;
        // Slicing takes the whole rectangle: preserveAspect_ has no effect here.
        case ImageType::Sliced: Sliced(mesh, rect, uv); break;
        case ImageType::Filled:
            if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical)
                FilledLinear(mesh, DrawRect(rect), uv);
            else
                FilledRadial(mesh, DrawRect(rect), uv);
            break;
    }
}

void Image::Simple(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMax()},
                 GetColor());
}

void Image::Sliced(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    const Vector4 b = sprite_.border;
    if (!HasSprite() || b == Vector4(0) || sprite_.size.x <= 0 || sprite_.size.y <= 0) {
        Simple(mesh, r, uv);
        return;
    }
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    float l = b.x * borderScale_, bo = b.y * borderScale_, ri = b.z * borderScale_, t = b.w * borderScale_;
    // Without this the two borders would overlap. Borders of 30 and 30 in a width of 40 both
    // shrink to 20, leaving no middle column.
    if (l + ri > r.width && l + ri > 0) {
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled border: 16 of 64 pixels is a quarter of the uv width, however
    // large borderScale_ draws it.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.x / sprite_.size.x,
                         uv.xMax() - uv.width * b.z / sprite_.size.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.y / sprite_.size.y,
                         uv.yMax() - uv.height * b.w / sprite_.size.y, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Skips cells without area, such as the side columns of a sprite with only top and
            // bottom borders.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, GetColor());
        }
}

void Image::FilledLinear(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    if (fillAmount_ <= 0) return;
    Vector2 p0(r.xMin(), r.yMin()), p1(r.xMax(), r.yMax());
    Vector2 t0(uv.xMin(), uv.yMin()), t1(uv.xMax(), uv.yMax());
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const float f = fillAmount_;
    // Only the lowest bit counts, so origins 2 and 3 act like 0 and 1. The edge at the origin
    // stays put and the other moves: from the right, a quarter of 0..200 covers 150..200.
    if ((fillOrigin_ & 1) == 0) {  // from the left / bottom
        p1[axis] = Lerp(p0[axis], p1[axis], f);
        t1[axis] = Lerp(t0[axis], t1[axis], f);
    } else {
        p0[axis] = Lerp(p1[axis], p0[axis], f);
        t0[axis] = Lerp(t1[axis], t0[axis], f);
    }
    mesh.AddQuad(p0, p1, t0, t1, GetColor());
}

namespace {
// Where a ray from c (inside or on the unit square) leaves the square.
Vector2 ExitPoint(Vector2 c, Vector2 d) {
    float t = 1e9f;
    for (int i = 0; i < 2; ++i) {
        // An axis the ray barely moves along sets no limit. The cosine of a float quarter turn is
        // a tiny negative number, and from a corner it would otherwise give t = 0 and collapse the
        // ray.
        if (std::abs(d[i]) < 1e-6f) continue;
        const float bound = d[i] > 0 ? 1.0f : 0.0f;
        t = std::min(t, (bound - c[i]) / d[i]);
    }
    return c + d * std::max(0.0f, t);
}
}  // namespace

// Works in a unit square and stretches the result to r, so angles are measured in the square, not
// in the drawn rectangle. The shape is a fan around c: the start ray's exit point, the corners
// passed, then the end ray's exit point.
void Image::FilledRadial(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    if (fillAmount_ <= 0) return;
    const float halfPi = PI * 0.5f;
    const int k = fillOrigin_;
    Vector2 c;
    float sweep, a0;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            c = corners[k];
            sweep = halfPi;
            a0 = halfPi - k * halfPi;  // clockwise start: along the edge that turns into the square
            // Counter-clockwise covers the same quarter from its other end. For bottom left,
            // clockwise runs from 90 degrees to 0 and this way from 0 to 90.
            if (!fillClockwise_) a0 -= halfPi;
            break;
        }
        case FillMethod::Radial180: {
            const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            c = edges[k];
            sweep = PI;
            a0 = PI - k * halfPi;
            if (!fillClockwise_) a0 -= PI;
            break;
        }
        default:
            c = {0.5f, 0.5f};
            sweep = 2 * PI;
            a0 = -halfPi + k * halfPi;
            if (fillAmount_ >= 1) {
                Simple(mesh, r, uv);
                return;
            }
            break;
    }
    const float total = sweep * fillAmount_;
    auto emit = [&](Vector2 n) {
        return mesh.AddVertex({r.x + n.x * r.width, r.y + n.y * r.height},
                              {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, GetColor());
    };
    auto along = [&](float a) { return ExitPoint(c, {std::cos(a), std::sin(a)}); };
    // Corners the sweep passes, in the order it passes them.
    std::vector<std::pair<float, Vector2>> stops;
    const Vector2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& q : square) {
        const Vector2 d = q - c;
        // The pivot may itself be a corner, and then has no direction to measure.
        if (glm::length(d) < 1e-6f) continue;
        // Angle travelled from the start ray to this corner, wrapped into one turn because fmod
        // keeps the sign. A quarter of Radial360 clockwise from the bottom meets the bottom left
        // corner at 45 degrees and keeps it; the top left, at 135, lies beyond the 90 swept.
        float t = dir * (std::atan2(d.y, d.x) - a0);
        t = std::fmod(t, 2 * PI);
        if (t < 0) t += 2 * PI;
        // Corners on the start or end ray are left out, since those rays already give that point
        // and a repeat would add an empty triangle.
        if (t > 1e-5f && t < total - 1e-5f) stops.emplace_back(t, q);
    }
    // The table's order is fixed but the sweep may start anywhere and run either way; unsorted
    // corners would make the fan fold over itself.
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const uint32_t centre = emit(c);
    uint32_t prev = emit(along(a0));
    for (const auto& s : stops) {
        const uint32_t v = emit(s.second);
        mesh.AddTriangle(centre, prev, v);
        prev = v;
    }
    mesh.AddTriangle(centre, prev, emit(along(a0 + dir * total)));
}

}  // namespace engine
