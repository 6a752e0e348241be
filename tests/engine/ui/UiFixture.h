#pragma once
// A running engine with input and UI, a virtual screen, and helpers that build widgets the way
// content does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

using engine::GameObject;
using engine::Vec2;

inline std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}

// Writes every pointer call it gets as "object:call:pointer", keeping the last event data.
struct Probe : engine::Behaviour, engine::PointerHandler {
    engine::PointerEventData last;
    void note(const char* what, const engine::PointerEventData& e) {
        last = e;
        log().push_back(gameObject()->name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    void onPointerDown(const engine::PointerEventData& e) override { note("down", e); }
    void onPointerUp(const engine::PointerEventData& e) override { note("up", e); }
    void onDrag(const engine::PointerEventData& e) override { note("drag", e); }
    void onPointerClick(const engine::PointerEventData& e) override { note("click", e); }
};

struct UiTest : ::testing::Test {
    // The systems outlive the engine, which calls them while it unloads its scene.
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::Engine engine;

    UiTest() {
        engine.addSystem(&input);
        engine.addSystem(&ui);
        engine::Screen::setSize(1280, 720);
        log().clear();
    }
    ~UiTest() override { engine::Screen::setSize(1280, 720); }

    // A screen canvas laid out for 1280 x 720, scaled with the screen.
    engine::Canvas* makeCanvas(const std::string& name = "Canvas") {
        auto* c = GameObject::create(name)->addComponent<engine::Canvas>();
        c->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
        c->setReferenceResolution({1280.f, 720.f});
        return c;
    }

    // A picture widget pinned by its pivot to one anchor point of the parent.
    GameObject* widget(GameObject* parent, const std::string& name, Vec2 anchored, Vec2 size,
                       Vec2 anchor = Vec2(0.f), Vec2 pivot = Vec2(0.f)) {
        auto* o = GameObject::create(name, parent);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->setAnchors(anchor, anchor);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchored);
        o->addComponent<engine::Image>();
        return o;
    }

    static void pointer(int id, engine::PointerPhase phase, float x, float y) {
        engine::PointerEvent e;
        e.pointer = id;
        e.phase = phase;
        e.position = {x, y};
        engine::Input::pointer(e);
    }
    void frame() { engine.runFrame(1.0 / 60.0); }
};

}  // namespace ui_test
