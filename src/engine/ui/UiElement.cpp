/*
 * Finds the RectTransform with a checked cast on each call, caching nothing.
 */
#include "engine/ui/UiElement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiElement::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace engine
