#pragma once
// The root of a widget tree drawn over the cameras. A root canvas sizes its
// RectTransform to the screen: the reference resolution (1080 x 1920, portrait)
// is scaled to the window, by default so that the whole reference area fits
// (narrow phones get a taller canvas, tablets a wider one). Canvases draw in
// ascending sorting order; a nested canvas with override sorting draws on its
// own at its own order, any other nested canvas draws as part of its parent.
// Lifecycle: Awake (drives its RectTransform), OnEnable/OnDisable (registry).
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/math/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Graphic;
class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How the reference resolution maps to a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of width (0) and height (1) matching by `matchWidthOrHeight`
    Expand,              // the whole reference area stays visible (the canvas grows on one axis)
    Shrink               // the reference area fills the screen (the canvas is cropped on one axis)
};

// One graphic of a canvas in draw order, with what its ancestors impose.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;          // product of the CanvasGroup alphas above it
    bool raycastable = true;  // its groups block raycasts
    bool clipped = false;     // under a RectMask2D
    Rect clip;                // the mask's screen rectangle when clipped
};

class Canvas : public UiElement {
public:
    Kind UiKind() const override { return Kind::Canvas; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        Redraw::Mark();
    }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) {
        overrideSorting_ = on;
        Redraw::Mark();
    }

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) {
        referenceResolution_ = r;
        Redraw::Mark();
    }
    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode m) {
        scaleMode_ = m;
        Redraw::Mark();
    }
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode m) {
        matchMode_ = m;
        Redraw::Mark();
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) {
        match_ = m;
        Redraw::Mark();
    }

    // Screen pixels per canvas unit (the root's for a nested canvas).
    float ScaleFactor() const;
    // Size in canvas units (a root canvas: the screen divided by the scale factor).
    Vector2 CanvasSize() const;
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose draw list holds this one's graphics (self when root or overriding).
    Canvas* DrawingCanvas();
    // Brings the root RectTransform in line with the screen.
    void DriveRoot();

    // This canvas's graphics in draw order (children after parents), skipping
    // inactive objects, disabled graphics and nested canvases that sort alone.
    void Collect(std::vector<UiDrawItem>& out) const;

    // Canvases that draw on their own, in draw order (sorting order, then creation).
    static std::vector<Canvas*> DrawOrder();
    // Screen size in pixels: the engine's platform, unless overridden (tests, benchmarks).
    static Vector2 ScreenSize();
    static void SetScreenSizeOverride(Vector2 size) { screenOverride_ = size; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vector2 referenceResolution_{1080, 1920};
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float match_ = 0.5f;
    static inline Vector2 screenOverride_{0, 0};
};

// Fades and disables a subtree: alpha multiplies every graphic below,
// interactable gates every Selectable below, blocksRaycasts gates hits.
class CanvasGroup : public UiElement {
public:
    Kind UiKind() const override { return Kind::CanvasGroup; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) {
        alpha_ = Clamp01(a);
        Redraw::Mark();
    }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Ignores the groups above (starts a fresh alpha and flags).
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // True when every enabled group from `t` upward allows interaction.
    static bool AllowsInteraction(const class Transform* t);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the graphics below it to its rectangle, for drawing and for hits.
class RectMask2D : public UiElement {
public:
    Kind UiKind() const override { return Kind::RectMask; }
};

}  // namespace engine
