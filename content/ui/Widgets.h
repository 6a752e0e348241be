#pragma once
// Small builders for the game's screens: a rectangle, a picture, a label, a button. Every
// object under a canvas gets a RectTransform, as the UI layout needs.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace content {

struct Place {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 position{0.f};  // anchored position
    engine::Vec2 size{100.f};    // size delta
};

// A place that fills its parent.
Place fill();

engine::GameObject* makeScreenCanvas(const std::string& name, int sortOrder);
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, const Place& place);
engine::Image* makePicture(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& picture = "");
engine::Text* makeLabel(const std::string& name, engine::GameObject* parent, const Place& place,
                        const std::string& text, int fontSize);
engine::Button* makeButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& caption,
                           std::function<void()> onClick);

}  // namespace content
