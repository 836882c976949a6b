#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0 || rect.height <= 0)) rect = {0, 0, texture->ArtSize().x, texture->ArtSize().y};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    if (s->texture_) s->name_ = s->texture_->Name();
    return s;
}

Vector4 Sprite::UVRect() const {
    if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {0, 0, 1, 1};
    const float w = texture_->ArtSize().x, h = texture_->ArtSize().y;
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

Bounds Sprite::LocalBounds() const {
    const Vector2 size = WorldSize();
    // Size (2, 1) with pivot (0.5, 0) gives lo (-1, 0) and centre (0, 0.5).
    const Vector2 lo = -pivot_ * size;
    return {Vector3(lo + size * 0.5f, 0), Vector3(size * 0.5f, 0)};
}

}  // namespace engine
