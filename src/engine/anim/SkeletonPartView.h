#pragma once
// How one skeleton part's picture is drawn. The default puts a SpriteRenderer
// on the bone's object (world space, sorted by sorting order). A canvas can
// supply its own builder (bone objects with RectTransforms, pictures as UI
// images) through SkeletonAnimation::SetCanvasPartBuilder.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Transform;

class SkeletonPartView {
public:
    virtual ~SkeletonPartView() = default;
    // Shows `sprite` (nullptr: nothing) tinted `color`, drawn at `order`
    // (higher in front). Called every frame; cheap when nothing changed.
    virtual void Show(const std::shared_ptr<Sprite>& sprite, const Color& color, int order) = 0;
    // World-space box of what it shows (empty at the bone when nothing).
    virtual Bounds WorldBounds() const = 0;
};

struct SkeletonPartBuilder {
    // Creates a bone's object under `parent`; `pivot` is where the bone's
    // picture hangs (its fraction from the picture's bottom left). Default:
    // GameObject::Create.
    std::function<GameObject*(const std::string& name, Transform* parent, Vector2 pivot)> createBone;
    // Makes the view that draws on a bone's object (default: a SpriteRenderer).
    std::function<std::unique_ptr<SkeletonPartView>(GameObject& bone)> createView;
    // Skeleton pixels per unit of the space the parts live in; 0 keeps the
    // data's own (world space), a canvas takes 1 (canvas units are pixels).
    float pixelsPerUnit = 0;
};

// The default builder: plain objects with SpriteRenderers.
SkeletonPartBuilder SpritePartBuilder();

// The texture of a shape picture (ellipse, rect, roundrect, capsule) drawn in
// code, cached per shape, size and colour.
std::shared_ptr<Sprite> ShapeSprite(const std::string& shape, Vector2 size, const Color& color, float cornerRadius,
                                    Vector2 pivot, float pixelsPerUnit);

}  // namespace engine
