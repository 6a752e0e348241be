// The on-screen joystick and action buttons follow the device in use: shown while a finger was
// the last device, hidden (not drawn, passed through by the mouse) for the keyboard, a
// controller and the mouse, when the key legend shows instead. Hidden, the buttons still take
// their keys and scripted clicks, so the game plays the same.

#include <gtest/gtest.h>

#include "GameRig.h"
#include "LoopLevelPlays.h"
#include "engine/input/Input.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/Flash.h"
#include "game/lang/Localization.h"
#include "game/player/CharContr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "game/player/MobileController.h"
#include "game/player/MouseSteer.h"

namespace {

const char* const kTouchParts[] = {"Canvas/PlayButtoms/JoystickArea", "Canvas/PlayButtoms/Kopai", "Canvas/PlayButtoms/BombButton"};

bool touchControlsShown(rig::Game& g) {
    int shown = 0;
    for (const char* path : kTouchParts) {
        engine::GameObject* o = g.find(path);
        auto* group = o ? o->getComponent<engine::DeviceGroup>() : nullptr;
        EXPECT_NE(group, nullptr) << path;
        shown += group && group->shown();
    }
    EXPECT_TRUE(shown == 0 || shown == 3) << "all together";
    return shown == 3;
}

bool legendShown(rig::Game& g) {
    auto* group = g.find("Canvas/PlayButtoms/KeyLegend")->getComponent<engine::DeviceGroup>();
    return group->shown();
}

size_t digs(const rig::Game& g) {
    size_t n = 0;
    for (const auto& e : g.trace) n += e.ev == "sound" && e.text("name").rfind("Vzmax", 0) == 0;
    return n;
}

std::string legendKey(rig::Game& g, const std::string& entry) {
    auto* t = g.find("Canvas/PlayButtoms/KeyLegend/" + entry + "/Key")->getComponent<engine::Text>();
    return t->text();
}

TEST(TouchControls, HiddenForKeysAndTheMouseShownAtOnceForAFinger) {
    rig::Game g("touch-controls", rig::kLoopLevels, 1, 1);  // the military miner: bombs in hand
    g.seconds(0.5);
    EXPECT_FALSE(touchControlsShown(g)) << "a game begins with the keyboard";
    EXPECT_TRUE(legendShown(g));
    const engine::Vec2 dig = g.centre("Canvas/PlayButtoms/Kopai");
    EXPECT_EQ(engine::UiSystem::current()->raycast(dig)->gameObject()->name(), "MouseSteer") << "the mouse goes through to the level";

    // The dig key and a scripted click press the hidden dig button.
    engine::Input::pressKey(engine::Key::Space);
    g.seconds(0.6);
    EXPECT_EQ(digs(g), 1u);
    ASSERT_TRUE(g.click("Canvas/PlayButtoms/Kopai"));
    g.seconds(0.6);
    EXPECT_EQ(digs(g), 2u);
    EXPECT_EQ(legendKey(g, "Dig"), Localization::Get("KeySpace"));
    EXPECT_EQ(legendKey(g, "Bomb"), "B");
    EXPECT_EQ(legendKey(g, "Pause"), Localization::Get("KeyEsc"));
    EXPECT_EQ(g.find("Canvas/PlayButtoms/KeyLegend/Bomb/Picture/Count")->getComponent<engine::Text>()->text(), "1")
        << "the dynamite in hand, and its count";

    // A finger on the dig button's place: the controls come back and take that very press.
    g.press("Canvas/PlayButtoms/Kopai", 1, 1);
    g.seconds(0.6);
    EXPECT_EQ(digs(g), 3u);
    EXPECT_TRUE(touchControlsShown(g));
    EXPECT_FALSE(legendShown(g));

    // The mouse at the same place: the controls hide and the press goes to the level.
    g.press("Canvas/PlayButtoms/Kopai", 1, 0);
    g.seconds(0.6);
    EXPECT_EQ(digs(g), 3u) << "the mouse did not press the hidden dig button";
    EXPECT_FALSE(touchControlsShown(g));
    EXPECT_TRUE(legendShown(g));

    // A controller's button: hidden still, and the legend names the controller's buttons.
    engine::Input::pressKey(engine::Key::PadA);
    g.seconds(0.6);
    EXPECT_EQ(digs(g), 4u);
    EXPECT_FALSE(touchControlsShown(g));
    EXPECT_EQ(legendKey(g, "Dig"), "A");
    EXPECT_EQ(legendKey(g, "Bomb"), "X");
    EXPECT_EQ(legendKey(g, "Switch"), "Y");
    EXPECT_EQ(legendKey(g, "Pause"), "B");
}

// Held on the level, the mouse walks the character towards the pointer and stops at its
// column; a click on a legend entry presses that entry's button. The level: the start, open
// air, then dirt in column 3.
TEST(TouchControls, TheMouseWalksWhereItIsHeldAndDigsThroughTheLegend) {
    rig::Game g("mouse-play", std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input", 1, 0);
    g.seconds(0.5);
    engine::GameObject* player = g.find("Grid/CharParent")->child(0);
    const float start = player->position().x;
    engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 here = camera->worldToScreenPoint(player->position());
    const float cell = camera->worldToScreenPoint(player->position() + engine::Vec3(1.f, 0.f, 0.f)).x - here.x;
    const engine::Vec2 target(here.x + cell, here.y);
    g.finger(0, engine::PointerPhase::Down, target);
    g.seconds(1.5);
    const float there = player->position().x;
    EXPECT_GT(there, start + 0.7f) << "walked towards the pointer";
    EXPECT_LT(there, start + 1.f + MouseSteer::kWalkDeadZone + 0.05f) << "and stopped at its column";
    g.finger(0, engine::PointerPhase::Up, target);
    g.seconds(0.1);
    EXPECT_EQ(MobileController::inputVector, engine::Vec2(0.f));

    g.press("Canvas/PlayButtoms/KeyLegend/Dig", 1, 0);  // the mouse
    g.seconds(0.8);
    EXPECT_EQ(digs(g), 1u);
    EXPECT_EQ(g.all("cell", "col", "3").size(), 1u) << "the dirt ahead is dug";
    EXPECT_NEAR(player->position().x, there, 0.01f) << "a click on the legend is no walk";
}

}  // namespace

namespace {

size_t refusals(const rig::Game& g) { return g.all("sound", "name", CharContr::kRefuseSound).size(); }

bool flashing(rig::Game& g, const std::string& path) { return g.find(path)->getComponent<engine::Flash>()->flashing(); }

// A bomb that cannot be placed says so: a short "uh-uh" and a flash of what was pressed (the
// key legend's bomb entry for keys and the mouse, the bomb button after a touch), whether the
// cell ahead is not empty or there is no bomb left; nothing is placed.
TEST(Refusal, ABombThatCannotBePlacedSoundsAndFlashes) {
    const std::string levels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input";
    {
        // The military miner, turned left: there stands stone.
        rig::Game g("refuse-blocked", levels, 1, 1);
        g.seconds(0.5);
        engine::Input::setAxis("Horizontal", -1.f);
        g.frames(3);
        engine::Input::setAxis("Horizontal", 0.f);
        g.frames(3);
        engine::Input::pressKey(engine::Key::B);
        g.frames(2);
        EXPECT_EQ(refusals(g), 1u);
        EXPECT_TRUE(flashing(g, "Canvas/PlayButtoms/KeyLegend/Bomb"));
        g.seconds(1.0);
        EXPECT_FALSE(flashing(g, "Canvas/PlayButtoms/KeyLegend/Bomb")) << "a short flash";
        EXPECT_TRUE(g.all("bomb").empty());
        // After a touch, the bomb button itself flashes.
        g.press("Canvas/PlayButtoms/BombButton", 1, 1);
        g.frames(2);
        EXPECT_EQ(refusals(g), 2u);
        EXPECT_TRUE(flashing(g, "Canvas/PlayButtoms/BombButton"));
    }
    {
        // The miner has no bomb: the bomb button is gone, and its key reaches the legend.
        rig::Game g("refuse-none", levels, 1, 0);
        g.seconds(0.5);
        ASSERT_FALSE(g.shown("Canvas/PlayButtoms/BombButton"));
        engine::Input::pressKey(engine::Key::B);
        g.frames(2);
        EXPECT_EQ(refusals(g), 1u);
        EXPECT_TRUE(flashing(g, "Canvas/PlayButtoms/KeyLegend/Bomb"));
        EXPECT_EQ(g.find("Canvas/PlayButtoms/KeyLegend/Bomb/Picture/Count")->getComponent<engine::Text>()->text(), "0") << "the count shows none";
        // The mouse on the legend's bomb entry: the same.
        g.press("Canvas/PlayButtoms/KeyLegend/Bomb", 1, 0);
        g.frames(2);
        EXPECT_EQ(refusals(g), 2u);
        EXPECT_TRUE(g.all("bomb").empty());
    }
}

}  // namespace
