/*
 * Supplies the animation runtimes with callbacks that work on interface objects: setters for the
 * alpha property, a function that creates a bone, and one that wraps a bone in a part view.
 * Installing only registers them; no object is built at that point. A part view adds its Image to
 * the bone it is given, then resizes and recolours it as Show is called.
 */
#include "engine/ui/UiAnimationHooks.h"

#include <memory>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A skeleton part drawn as an Image sized to its picture, hanging from its pivot.
class ImagePartView : public SkeletonPartView {
public:
    explicit ImagePartView(GameObject& bone) : image_(bone.AddComponent<Image>()) {
        image_->SetRaycastTarget(false);
        // Hidden until Show supplies a sprite; shown_ starts null, so a first Show with null
        // leaves it hidden.
        image_->SetEnabled(false);
    }
    void Show(const std::shared_ptr<Sprite>& sprite, const Color& color, int) override {
        Image* img = image_.Get();
        if (!img) return;
        // Size and enabled state change only with the sprite; the colour is applied on each call.
        if (sprite != shown_) {
            shown_ = sprite;
            img->SetEnabled(sprite != nullptr);
            if (sprite) {
                img->SetSprite(sprite);
                if (auto* rt = dynamic_cast<RectTransform*>(img->transform())) rt->SetSizeDelta(sprite->WorldSize());
            }
        }
        img->SetColor(color);
    }
    Bounds WorldBounds() const override {
        const Image* img = image_.Get();
        const auto* rt = img && shown_ ? dynamic_cast<const RectTransform*>(img->transform()) : nullptr;
        if (!rt) return {};
        const Rect r = rt->WorldRect();
        // The second vector holds half sizes: a 40 by 20 rectangle gives (20, 10, 0).
        return Bounds{Vector3(r.center(), rt->Position().z), Vector3(r.width * 0.5f, r.height * 0.5f, 0)};
    }

private:
    Ref<Image> image_;
    std::shared_ptr<Sprite> shown_;
};

GameObject* CreateUiBone(const std::string& name, Transform* parent, Vector2 pivot) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Anchored at the parent's pivot, the bone's offset stays put whatever size the parent has.
    const auto* prt = dynamic_cast<RectTransform*>(parent);
    // Without a RectTransform parent the anchor falls back to the middle.
    const Vector2 anchor = prt ? prt->Pivot() : Vector2(0.5f, 0.5f);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return go;
}

}  // namespace

void UiAnimationHooks::Install() {
    static bool installed = false;
    // A repeat call returns before registering anything twice.
    if (installed) return;
    installed = true;
    AnimatedProperty::Register<CanvasGroup>("alpha", [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    AnimatedProperty::Register<Graphic>("alpha", [](Graphic& g, float a) { g.SetAlpha(a); });
    SkeletonAnimation::SetCanvasPartBuilder(
        {CreateUiBone, [](GameObject& bone) { return std::unique_ptr<SkeletonPartView>(new ImagePartView(bone)); },
         1.0f});
}

}  // namespace engine
