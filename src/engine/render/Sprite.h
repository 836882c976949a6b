#pragma once
// A region of a texture shown as a sprite: rect in the art's pixels (origin
// bottom left; the texels, unless the texture holds the art at fewer), pivot
// normalised within the rect, art pixels per world unit, and 9-slice borders
// (left, bottom, right, top, in art pixels) for stretched panels.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Object {
public:
    // The whole texture when `rect` is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = Vector4(0));

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return ppu_; }
    Vector4 Border() const { return border_; }
    void SetBorder(const Vector4& b) { border_ = b; }
    void Reset(Vector2 pivot, float pixelsPerUnit, Vector4 border) {
        pivot_ = pivot;
        ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
        border_ = border;
    }
    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // The rect in texture coordinates (0..1): xMin, yMin, xMax, yMax.
    Vector4 UVRect() const;
    // Size in world units.
    Vector2 WorldSize() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    // Local bounds with the pivot at the origin.
    Bounds LocalBounds() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100.0f;
    Vector4 border_{0};
    std::string name_;
};

}  // namespace engine
