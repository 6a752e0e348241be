/*
 * Builds a one-button canvas and a one-transition animator by hand, then lets the engine's own
 * frames drive them. Clicks and pointer events are only handed in before runFrame, and the results
 * are read after it. The engine has to exist before the systems, which are constructed on it, and
 * the screen size is set before any layout because the pointer position below depends on it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Systems.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

// The registered set carries scripted clicks and pointers to widgets, and runs animators.
TEST(EngineSystems, UiAndAnimationTakePartInEveryFrame) {
    engine::Engine engine;
    app::EngineSystems systems(engine);
    engine::Screen::setSize(1280, 720);

    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* panel = GameObject::create("PlayButtoms", canvas);
    panel->addComponent<engine::RectTransform>()->setAnchors({0.f, 0.f}, {1.f, 1.f});
    panel->getComponent<engine::RectTransform>()->setSizeDelta({0.f, 0.f});
    auto* go = GameObject::create("Kopai", panel);
    auto* rt = go->addComponent<engine::RectTransform>();
    rt->setAnchors({1.f, 0.f}, {1.f, 0.f});
    // The anchor is the lower right corner (1280, 0), so the centre lands at (1180, 100), the very
    // point pressed below.
    rt->setAnchoredPosition({-100.f, 100.f});  // centred 100 pixels in from the lower right
    go->addComponent<engine::Image>();
    int clicks = 0;
    go->addComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });

    EXPECT_TRUE(engine::Input::click(engine.findByPath("Canvas/PlayButtoms/Kopai")));
    // The panel has no Button, so a scripted click on it is refused.
    EXPECT_FALSE(engine::Input::click(panel));
    engine::PointerEvent e;
    e.position = {1180.f, 100.f};
    engine::Input::pointer(e);
    e.phase = engine::PointerPhase::Up;
    // The release carries no position of its own.
    e.hasPosition = false;
    engine::Input::pointer(e);
    engine.runFrame(1.0 / 60.0);
    // One click comes from the scripted call, the other from the press and release.
    EXPECT_EQ(clicks, 2);

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addTrigger("attak");
    controller->addState("Idle", 1.0, true);
    controller->addState("Dig", 0.5);
    controller->addTransition("Idle", "Dig").when("attak");
    auto* anim = GameObject::create("Miner")->addComponent<engine::Animator>();
    anim->setController(controller);
    anim->setTrigger("attak");
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(anim->stateName(), "Dig");
}

}  // namespace
