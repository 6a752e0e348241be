#include "content/ui/Widgets.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace content {

Place fill() {
    return Place{.anchorMin = point::kBottomLeft, .anchorMax = point::kTopRight, .pivot = point::kCentre,
                 .position = engine::Vec2(0.f), .size = engine::Vec2(0.f)};
}

Place pinned(const Pin& pin) {
    return Place{.anchorMin = pin.anchor, .anchorMax = pin.anchor, .pivot = pin.pivot.value_or(pin.anchor),
                 .position = pin.offset, .size = pin.size};
}

engine::GameObject* makeScreenCanvas(const std::string& name, int sortOrder) {
    auto* go = engine::GameObject::create(name);
    go->addComponent<engine::RectTransform>();
    auto* canvas = go->addComponent<engine::Canvas>();
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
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
    if (!picture.empty()) image->setPicture(engine::Registry::get<engine::Picture>(picture));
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

}  // namespace content
