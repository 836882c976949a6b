#pragma once
// Where a finger goes: screen points of world objects through the main
// camera, world points under the finger, and points on interface widgets
// that a tap would really reach (on screen, shown, not covered by another
// widget), the way a player aims at what is drawn.
#include <optional>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
class Transform;
}  // namespace engine

namespace spindle::bot::ScreenTargets {

// Size of the drawable in pixels (the current engine's platform).
engine::Vector2 ScreenSize();
bool OnScreen(engine::Vector2 screen);

// The main camera's screen point of a world position; none without a camera.
std::optional<engine::Vector2> FromWorld(const engine::Vector3& world);
// The world point on the plane z = `planeZ` under a screen point; none
// without a camera or when the view ray runs parallel to the plane.
std::optional<engine::Vector3> ToWorld(engine::Vector2 screen, float planeZ = 0.0f);

// No interface widget takes a touch at this point.
bool OverNoInterface(engine::Vector2 screen);
// A touch at `screen` lands on `target` or one of its children, and the
// object that would take a click there is `target` (or the click goes to no
// other handler).
bool Reaches(const engine::GameObject* target, engine::Vector2 screen);

// A point of the widget's rectangle that a tap would reach, tried from the
// centre outwards; none when the widget is hidden, off screen or covered.
std::optional<engine::Vector2> TapPoint(const engine::GameObject* widget);
// The same for a button or other selectable, which must also be interactable.
std::optional<engine::Vector2> TapPoint(const engine::Selectable* selectable);

// The close button of a full-screen overlay (an advert, a prompt): a button
// named "...close..." on the interface that covers the middle of the screen;
// null when no such overlay is up.
engine::Button* OverlayCloseButton();

// A point within `radius` screen pixels of `around` that is on screen and over
// no interface (the centre first, then rings outwards); none when all are covered.
std::optional<engine::Vector2> FreePointNear(engine::Vector2 around, float radius);

// Where a finger takes hold of a lathe tool: a screen point on its picture
// named `preferred` (the chisel's "Hilt"), else on any of its pictures, that
// no interface covers; none when the tool is hidden or covered everywhere.
std::optional<engine::Vector2> ToolHoldPoint(const engine::Transform& tool, const char* preferred = "");

}  // namespace spindle::bot::ScreenTargets
