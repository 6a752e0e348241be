/*
 * Builds the objects of a canvas screen. Apart from the canvas root they are made through
 * makeRect(), and the richer builders stack on it: a button is a picture with a click component
 * and perhaps a label, a key hint is a picture with a label. The make functions return what they
 * made, so a caller can go on adjusting it. addKeys() and addFocus() add to a finished button or
 * canvas and hand the parts they draw to an engine component.
 */
#include "content/ui/Widgets.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace content {

Place fill() {
    // With the anchors on opposite corners, the size is a difference from the parent's own, so
    // zero keeps the two equal whatever size the parent has.
    return Place{.anchorMin = point::kBottomLeft, .anchorMax = point::kTopRight, .pivot = point::kCentre,
                 .position = engine::Vec2(0.f), .size = engine::Vec2(0.f)};
}

Place pinned(const Pin& pin) {
    // Both anchors are one point, so the size is the rectangle's own. The replay banner's plate
    // gives kBottomLeft and {16, 12} without a pivot: its lower-left corner lands 16 units right
    // of and 12 above its parent's.
    return Place{.anchorMin = pin.anchor, .anchorMax = pin.anchor, .pivot = pin.pivot.value_or(pin.anchor),
                 .position = pin.offset, .size = pin.size};
}

engine::GameObject* makeScreenCanvas(const std::string& name, int sortOrder) {
    auto* go = engine::GameObject::create(name);
    go->addComponent<engine::RectTransform>();
    auto* canvas = go->addComponent<engine::Canvas>();
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    // Places under this canvas are in units of a 1280 x 720 screen; the match of 0.5 weighs width
    // and height alike.
    canvas->setReferenceResolution({1280.f, 720.f});
    canvas->setMatchWidthOrHeight(0.5f);
    canvas->setSortOrder(sortOrder);
    return go;
}

engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, const Place& p) {
    auto* go = engine::GameObject::create(name, parent);
    auto* rt = go->addComponent<engine::RectTransform>();
    rt->setAnchors(p.anchorMin, p.anchorMax);
    rt->setPivot(p.pivot);
    rt->setSizeDelta(p.size);
    rt->setAnchoredPosition(p.position);
    return go;
}

engine::Image* makePicture(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& picture) {
    auto* image = makeRect(name, parent, place)->addComponent<engine::Image>();
    image->setColor(colour);
    // Without a picture name the Registry is not asked and the image is left with its colour
    // alone, as for plates and bars.
    if (!picture.empty()) image->setPicture(engine::Registry::get<engine::Picture>(picture));
    return image;
}

engine::Image* makeIcon(const std::string& name, engine::GameObject* parent, const Place& place,
                        const std::string& picture) {
    engine::Image* image = makePicture(name, parent, place, engine::Vec4(1.f), picture);
    image->setRaycastTarget(false);
    return image;
}

engine::Text* makeLabel(const std::string& name, engine::GameObject* parent, const Place& place,
                        const std::string& text, int fontSize) {
    auto* label = makeRect(name, parent, place)->addComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setColor({1.f, 1.f, 1.f, 1.f});
    label->setRaycastTarget(false);
    return label;
}

engine::Button* makeButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           const engine::Vec4& colour, const std::string& caption,
                           std::function<void()> onClick) {
    engine::Image* image = makePicture(name, parent, place, colour);
    engine::GameObject* go = image->gameObject();
    auto* button = go->addComponent<engine::Button>();
    if (onClick) button->onClick.addListener(std::move(onClick));
    if (!caption.empty()) makeLabel("Label", go, fill(), caption, 28);
    return button;
}

void addKeys(engine::Button* button, const KeyHint& h) {
    engine::GameObject* go = button->gameObject();
    auto* shortcut = go->addComponent<engine::KeyShortcut>();
    // Copied out, as an initializer_list does not own its array, which may be gone after the call.
    shortcut->keys.assign(h.keys.begin(), h.keys.end());
    shortcut->priority = h.priority;
    // Wide enough for the longest name it may show; a dark plate so it reads on any background.
    size_t longest = 1;
    for (engine::Key k : h.keys) {
        longest = std::max({longest, engine::KeyShortcut::hintName(k, engine::InputDevice::Keyboard).size(),
                            engine::KeyShortcut::hintName(k, engine::InputDevice::Gamepad).size()});
    }
    // A longest name of one or two characters gets 40 units, one of three or more gets 78.
    // Keyboard and gamepad names both count, so one width serves either device.
    const float width = longest > 2 ? 78.f : 40.f;
    engine::Image* plate =
        makePicture("KeyHint", go, {h.at, h.at, {0.5f, 0.5f}, h.offset, {width, 34.f}}, kPlateColour);
    plate->setRaycastTarget(false);
    engine::Text* label = makeLabel("Key", plate->gameObject(), fill(), "", 22);
    label->setColor(kPlateAccent);
    shortcut->hint = plate->gameObject();
    shortcut->hintLabel = label;
}

engine::FocusNavigator* addFocus(engine::GameObject* canvasRoot, std::initializer_list<engine::GameObject*> scopes,
                                 std::function<std::vector<engine::GameObject*>()> preferred, bool keyTag) {
    // A frame of four bars, so it keeps its width on any widget's shape.
    const engine::Vec4 colour{1.f, 0.86f, 0.35f, 1.f};
    constexpr float kBar = 5.f;
    // The walker stays on while its frame comes and goes; it fills the canvas, so the frame is
    // placed in the canvas's own units.
    engine::GameObject* walker = makeRect("Focus", canvasRoot, fill());
    engine::GameObject* frame = makeRect("Frame", walker, pinned({.anchor = point::kCentre, .size = {100.f, 100.f}}));
    const Place bars[] = {
        {point::kTopLeft, point::kTopRight, point::kTop, {0.f, 0.f}, {0.f, kBar}},
        {point::kBottomLeft, point::kBottomRight, point::kBottom, {0.f, 0.f}, {0.f, kBar}},
        {point::kBottomLeft, point::kTopLeft, point::kLeft, {0.f, 0.f}, {kBar, 0.f}},
        {point::kBottomRight, point::kTopRight, point::kRight, {0.f, 0.f}, {kBar, 0.f}},
    };
    // Each bar stretches along one edge: the top one, sized {0, 5}, is as wide as the frame and 5
    // units high, and its pivot on that edge keeps it inside the frame.
    for (const Place& bar : bars) makePicture("Bar", frame, bar, colour)->setRaycastTarget(false);
    auto* nav = walker->addComponent<engine::FocusNavigator>();
    for (engine::GameObject* s : scopes) nav->scopes.push_back(s);
    nav->preferred = std::move(preferred);
    nav->highlight = frame;
    if (keyTag) {
        // The tag's lower right corner sits 2 units below the frame's upper right one, so it
        // stands on the frame and overlaps the 5-unit bar.
        engine::Image* plate = makePicture("KeyHint", frame, pinned({.anchor = point::kTopRight, .offset = {0.f, -2.f}, .size = {64.f, 26.f}, .pivot = point::kBottomRight}), colour);
        plate->setRaycastTarget(false);
        engine::Text* label = makeLabel("Key", plate->gameObject(), fill(), "", 20);
        label->setColor(kPlateColour);
        nav->hintLabel = label;
    }
    // Only the frame starts hidden. The navigator sits on the walker, the frame's parent, so
    // hiding the frame does not switch it off.
    frame->setActive(false);
    return nav;
}

}  // namespace content
