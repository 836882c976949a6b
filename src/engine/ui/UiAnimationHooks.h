#pragma once
// Connects the animation runtimes to the interface: clips animate "alpha" of
// a CanvasGroup (the whole subtree) or else of a graphic, and skeleton
// characters with SetUseCanvas(true) build their parts as UI images (bones as
// RectTransforms) so they draw in canvas order over interface backgrounds.
// Canvas::Awake installs it; calling it again does nothing.
namespace engine {

class UiAnimationHooks {
public:
    static void Install();
};

}  // namespace engine
