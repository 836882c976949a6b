#pragma once
// Base of everything a canvas draws (Image, Text). A graphic builds its mesh
// in its rectangle's local space when something changed (its rectangle, its
// content, the canvas scale) and the batcher reuses it otherwise. Colour is
// baked into the mesh; the Selectable tint and CanvasGroup alpha multiply it
// at draw time, so transitions and fades cost no rebuild.
// Lifecycle: OnEnable/OnDisable mark it for a rebuild.
#include <cstdint>

#include "engine/core/Redraw.h"
#include "engine/math/Math.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public UiElement {
public:
    Kind UiKind() const override { return Kind::Graphic; }
    void OnEnable() override { SetVerticesDirty(); }

    Color GetColor() const { return color_; }
    void SetColor(Color c);
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    // Multiplies the colour at draw time (button transitions).
    Color Tint() const { return tint_; }
    void SetTint(Color c) {
        if (c == tint_) return;
        tint_ = c;
        Redraw::Mark();
    }
    // Takes part in EventSystem hits.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Nearest enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;
    // True when the screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;

    // Rebuild on the next draw.
    void SetVerticesDirty() {
        dirty_ = true;
        Redraw::Mark();
    }
    // The mesh for a canvas of `scale` screen pixels per unit, rebuilt if stale.
    const UiMesh& GetMesh(float scale);
    // The texture the mesh samples; nullptr is the shared UI atlas (glyphs and plain colour).
    virtual const Texture* MainTexture() const { return nullptr; }
    // Size the content would like (a sprite's pixels, a text's extent).
    virtual Vector2 PreferredSize() const { return {0, 0}; }

protected:
    virtual void OnColorChanged() {}
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float scale) = 0;
    // Rebuild also when the canvas scale changes (text rasterises at screen pixels).
    virtual bool DependsOnScale() const { return false; }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect lastRect_;
    float lastScale_ = 0;
    uint64_t lastAtlasGeneration_ = 0;
    UiMesh mesh_;
};

}  // namespace engine
