#pragma once
// Small builders for the game's screens: a rectangle, a picture, a label, a button. Every
// object under a canvas gets a RectTransform, as the UI layout needs.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class FocusNavigator;
class Image;
class Text;
}  // namespace engine

namespace content {

// Where a rectangle sits in its parent, as its RectTransform has it. Write one with names,
// Place{.anchorMin = ..., .anchorMax = ...}, or with pinned() below.
struct Place {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 position{0.f};  // anchored position
    engine::Vec2 size{100.f};    // size delta
};

// Points of a rectangle, from its lower-left corner (0, 0) to its upper-right corner (1, 1),
// for anchors and pivots.
namespace point {
inline const engine::Vec2 kBottomLeft{0.f, 0.f};
inline const engine::Vec2 kBottom{0.5f, 0.f};
inline const engine::Vec2 kBottomRight{1.f, 0.f};
inline const engine::Vec2 kLeft{0.f, 0.5f};
inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kRight{1.f, 0.5f};
inline const engine::Vec2 kTopLeft{0.f, 1.f};
inline const engine::Vec2 kTop{0.5f, 1.f};
inline const engine::Vec2 kTopRight{1.f, 1.f};
}  // namespace point

// A rectangle of `size` pinned to the point `anchor` of its parent: its own point `pivot` (the
// same point as `anchor` unless given) sits `offset` units away from there. For example a
// button 80 units square, 20 units in from the top right corner:
//     pinned({.anchor = point::kTopRight, .offset = {-20, -20}, .size = {80, 80}})
struct Pin {
    engine::Vec2 anchor{0.5f};
    engine::Vec2 offset{0.f};
    engine::Vec2 size{100.f};
    std::optional<engine::Vec2> pivot{};
};
Place pinned(const Pin& pin);

// The wood of the game's buttons.
inline const engine::Vec4 kButtonColour{0.55f, 0.38f, 0.16f, 1.f};

// The dark plate behind short notes and key hints, so they read on any background, and the
// warm colour of the words on it that stand out.
inline const engine::Vec4 kPlateColour{0.05f, 0.04f, 0.03f, 0.85f};
inline const engine::Vec4 kPlateAccent{1.f, 0.92f, 0.6f, 1.f};

// A place that fills its parent.
Place fill();

engine::GameObject* makeScreenCanvas(const std::string& name, int sortOrder);
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, const Place& place);
engine::Image* makePicture(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& picture = "");
engine::Text* makeLabel(const std::string& name, engine::GameObject* parent, const Place& place,
                        const std::string& text, int fontSize);
// A picture shown in its own colours that lets clicks through to what is under it: the icon on
// a button, a sign beside one.
engine::Image* makeIcon(const std::string& name, engine::GameObject* parent, const Place& place,
                        const std::string& picture);
engine::Button* makeButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& caption,
                           std::function<void()> onClick);

// Lets keys press `button` (see engine::KeyShortcut) and puts a small hint naming them beside
// it, its centre at `at` relative to the button's rectangle (0..1 across, 0..1 up) moved by
// `offset` (canvas units).
struct KeyHint {
    std::initializer_list<engine::Key> keys;  // the first ones are named on the hint
    engine::Vec2 at{0.f, 1.f};
    engine::Vec2 offset{0.f};
    int priority = 0;
};
void addKeys(engine::Button* button, const KeyHint& hint);

// Lets the keyboard and a controller walk the widgets under `scopes` (see engine::FocusNavigator),
// preferring `preferred` in that order, with a highlight frame made on the screen canvas
// `canvasRoot` (drawn over what was made before it); `keyTag` puts the key that presses the
// highlighted widget on the frame's corner.
engine::FocusNavigator* addFocus(engine::GameObject* canvasRoot, std::initializer_list<engine::GameObject*> scopes,
                                 std::function<std::vector<engine::GameObject*>()> preferred, bool keyTag);

}  // namespace content
