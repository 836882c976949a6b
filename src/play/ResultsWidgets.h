#pragma once
// Small builders shared by the results screen and its dialogs, in the
// game's look: outlined titles, icons that let touches through, wooden cards.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace spindle::ResultsWidgets {

// Dark brown of outlines and body text; the cream of light panels.
inline const engine::Color INK = engine::Color::Bytes(74, 46, 26);
inline const engine::Color OUTLINE = engine::Color::Bytes(59, 36, 21);
inline const engine::Color CREAM = engine::Color::Bytes(255, 246, 224);
inline const engine::Color GOLD = engine::Color::Bytes(255, 214, 92);

// Places `rt` by its bottom-centre point `y` canvas units above the parent's bottom.
void AtBottom(engine::RectTransform* rt, float x, float y, engine::Vector2 size);
// A full-size child with a RectTransform that fills `parent`.
engine::GameObject* Layer(engine::Transform* parent, const std::string& name);
// A picture that keeps its aspect and lets touches through.
engine::Image* Icon(engine::Transform* parent, const std::string& sprite, engine::Vector2 size);
// Bold white words with a brown outline and drop shadow.
engine::Text* Title(engine::Transform* parent, const std::string& text, int fontSize, engine::Vector2 box);
// Plain body text in ink.
engine::Text* Body(engine::Transform* parent, const std::string& text, int fontSize, engine::Vector2 box);
// A ribbon banner of `sprite` with a title on its band; returns the title.
engine::Text* Ribbon(engine::Transform* parent, const std::string& sprite, const std::string& title,
                     engine::Vector2 centre, engine::Vector2 size);
// A button of `sprite` with an icon left of its label (the label alone when `icon` is empty).
engine::Button* IconButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, const std::string& label, engine::Vector2 size, int fontSize);
// A modal: a dim layer that swallows touches and a light card of `cardSize` in
// the middle with a ribbon title. Returns the card.
engine::RectTransform* Modal(engine::Transform* root, const std::string& title, engine::Vector2 cardSize);

}  // namespace spindle::ResultsWidgets
