#pragma once
// Common base of the components the canvas walk looks at (canvases, groups,
// masks, graphics), so one cast per component tells them apart.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class UiElement : public Component {
public:
    enum class Kind { Canvas, CanvasGroup, RectMask, Graphic, Layout };
    virtual Kind UiKind() const = 0;
    // The object's RectTransform, or nullptr when it was created without one.
    RectTransform* rectTransform() const;
};

}  // namespace engine
