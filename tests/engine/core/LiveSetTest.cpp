// The live set the engine systems keep their components in, and the systems owning what their
// components join: a set keeps the order of joining, a member leaves without a search, and
// neither a member nor a set outlives the other's memory.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveSet.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Item {
    int id = 0;
    engine::LiveSet<Item>::Place place;
};

std::vector<int> ids(const engine::LiveSet<Item>& set) {
    std::vector<int> out;
    for (const Item* i : set.items()) out.push_back(i->id);
    return out;
}

TEST(LiveSet, KeepsTheOrderOfJoiningThroughLeavesAndComebacks) {
    engine::LiveSet<Item> set;
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(std::make_unique<Item>());
        items.back()->id = i;
    }
    for (auto& i : items) set.add(i.get(), i->place);
    set.add(items[2].get(), items[2]->place);  // in it already: stays where it is
    EXPECT_EQ(ids(set), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    items[1]->place.leave();
    items[4]->place.leave();
    items[4]->place.leave();  // twice is once
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(ids(set), (std::vector<int>{0, 2, 3, 5}));
    set.add(items[1].get(), items[1]->place);  // back at the end
    EXPECT_EQ(ids(set), (std::vector<int>{0, 2, 3, 5, 1}));
    EXPECT_TRUE(items[1]->place.joined());
    EXPECT_FALSE(items[4]->place.joined());

    items[3].reset();  // a member that goes leaves by itself
    EXPECT_EQ(ids(set), (std::vector<int>{0, 2, 5, 1}));
}

TEST(LiveSet, AMemberThatLeavesDuringAWalkReadsAsNullThereAndIsGoneAfter) {
    engine::LiveSet<Item> set;
    Item a{1, {}}, b{2, {}}, c{3, {}};
    for (Item* i : {&a, &b, &c}) set.add(i, i->place);
    std::vector<int> seen;
    for (Item* i : set.items()) {
        if (!i) continue;
        seen.push_back(i->id);
        if (i == &a) b.place.leave();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(set), (std::vector<int>{1, 3}));
}

TEST(LiveSet, ASetThatGoesFirstLetsItsMembersGo) {
    Item a{1, {}};
    {
        engine::LiveSet<Item> set;
        set.add(&a, a.place);
        EXPECT_TRUE(a.place.joined());
    }
    EXPECT_FALSE(a.place.joined());
    a.place.leave();  // nothing to leave
    engine::LiveSet<Item> other;
    other.add(&a, a.place);
    EXPECT_EQ(ids(other), (std::vector<int>{1}));
}

TEST(LiveSet, JoiningAnotherSetLeavesTheFirst) {
    engine::LiveSet<Item> first, second;
    Item a{1, {}};
    first.add(&a, a.place);
    second.add(&a, a.place);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(ids(second), (std::vector<int>{1}));
}

// A run that makes its systems anew starts from nothing: what the last systems held went with
// them, and components join the systems there are now.
TEST(EngineSystemState, ARunsSystemsStartFromNothing) {
    {
        engine::InputSystem input;
        engine::Engine engine;
        engine.addSystem(&input);
        engine::Input::keyDown(engine::Key::Space);
        engine::Input::setAxis("Horizontal", 1.f);
        engine::Input::pressKey(engine::Key::PadA);
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(engine::Input::getKey(engine::Key::Space));
        EXPECT_EQ(engine::Input::getAxis("Horizontal"), 1.f);
        EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Gamepad);
    }
    // No input system: nothing is read, and what is fed goes nowhere.
    engine::Input::keyDown(engine::Key::Escape);
    EXPECT_FALSE(engine::Input::getKey(engine::Key::Space));
    EXPECT_EQ(engine::Input::getAxis("Horizontal"), 0.f);

    engine::InputSystem input;
    engine::AnimationSystem animation;
    engine::Engine engine;
    engine.addSystem(&input);
    engine.addSystem(&animation);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(engine::Input::getKey(engine::Key::Space));
    EXPECT_FALSE(engine::Input::getKey(engine::Key::Escape));
    EXPECT_EQ(engine::Input::getAxis("Horizontal"), 0.f);
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Keyboard);

    auto* light = engine::GameObject::create("Sun")->addComponent<engine::Light>();
    EXPECT_EQ(animation.lights().items(), (std::vector<engine::Light*>{light}));
}

TEST(EngineSystemState, ComponentsOutliveTheirSystemSafely) {
    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    {
        engine::InputSystem input;
        engine::UiSystem ui;
        canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
        EXPECT_EQ(ui.canvases().items(), (std::vector<engine::Canvas*>{canvas}));
    }
    // The system is gone: switching the canvas off and on, and destroying it, touch no system.
    canvas->setEnabled(false);
    canvas->setEnabled(true);
    engine::destroy(canvas->gameObject());
    engine.runFrame(1.0 / 60);
}

}  // namespace
