// Menus without a pointer: the keyboard's highlight walks the main menu (the level grid in two
// dimensions, locked levels skipped; the panels: the language chooser, the character choice,
// the settings with its slider and switches) and the level menus, and Enter presses what it is
// on. The highlight hides after a mouse press and comes back with the next key.

#include <gtest/gtest.h>

#include "GameRig.h"
#include "MenuRig.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/level/LevelGenerator.h"
#include "game/save/GD.h"

namespace {

using engine::Key;
using menu_rig::kMenuOpen;

struct MenuFocus : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = menu_rig::dataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        menu_rig::seedEnglish(dir, 10);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

engine::FocusNavigator* walker(rig::InProcessGame& g, const std::string& path) {
    engine::GameObject* o = g.find(path);
    return o ? o->getComponent<engine::FocusNavigator>() : nullptr;
}

std::string focusedName(engine::FocusNavigator* nav) {
    engine::GameObject* f = nav ? nav->focused() : nullptr;
    return f ? f->name() : "<nothing>";
}

// A key pressed, and a frame for it to act and one to settle.
void key(menu_rig::Game& g, Key k) {
    engine::Input::pressKey(k);
    g.runFor(2.0 / 60.0);
}

// The menu once it has opened, and its walker.
engine::FocusNavigator* opened(menu_rig::Game& g) {
    g.runUntil(kMenuOpen);
    return walker(g, "MainMenu/Focus");
}

// `confirm` pressed: the level the highlight is on is played.
void expectPlays(menu_rig::Game& g, Key confirm, int level) {
    key(g, confirm);
    g.runFor(1.2);
    EXPECT_EQ(g.scenes.back(), "LevelS");
    EXPECT_EQ(engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0), level);
}

TEST_F(MenuFocus, TheHighlightStartsOnPlayAndWalksTheLevelGridSkippingLockedLevels) {
    menu_rig::Game g(dir);
    engine::FocusNavigator* nav = opened(g);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(focusedName(nav), "QuckStart");
    EXPECT_TRUE(g.shown("MainMenu/Focus/Frame")) << "shown for the keyboard";
    EXPECT_EQ(g.text("MainMenu/Focus/Frame/KeyHint/Key"), "Enter");

    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level1")));
    const char* right[] = {"Level2", "Level3", "Level4", "Level5", "Level6"};
    for (const char* want : right) {
        key(g, Key::Right);
        EXPECT_EQ(focusedName(nav), want);
    }
    key(g, Key::Down);
    EXPECT_EQ(focusedName(nav), "Editor") << "the levels under 6 are locked: the workshop button straight below";
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level4")));
    key(g, Key::Down);
    EXPECT_EQ(focusedName(nav), "Level10") << "the open level right under 4";
    key(g, Key::Left);
    EXPECT_EQ(focusedName(nav), "Level9");
    key(g, Key::Up);
    EXPECT_EQ(focusedName(nav), "Level3");
    // Past the open levels of the second row: over the locked ones, to the nearest open level
    // that way.
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level10")));
    key(g, Key::Right);
    EXPECT_EQ(focusedName(nav), "Level5");
    // Out of the grid to the right, and back into it: Left from the character button goes to
    // the workshop button in its row, under the grid's locked rows; Up from there into the grid.
    key(g, Key::Right);
    key(g, Key::Right);
    EXPECT_EQ(focusedName(nav), "CharButton");
    key(g, Key::Left);
    EXPECT_EQ(focusedName(nav), "Editor");
    key(g, Key::Up);
    EXPECT_NE(g.find("MainMenu/Fon")->find(focusedName(nav)), nullptr) << focusedName(nav);
    // Tab goes on in reading order.
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level6")));
    key(g, Key::Tab);
    EXPECT_EQ(focusedName(nav), "Level7");

    // Enter plays the level it is on.
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level3")));
    expectPlays(g, Key::Enter, 3);
}

TEST_F(MenuFocus, TheHighlightHidesForTheMouseAndTheControllersDpadWalksAsTheArrowsDo) {
    menu_rig::Game g(dir);
    engine::FocusNavigator* nav = opened(g);
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Fon/Level1")));
    // The mouse, pressed on the title (nothing there takes it): the highlight hides.
    engine::PointerEvent p;
    p.pointer = 0;
    p.position = g.find("MainMenu/Title")->getComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::pointer(p);
    p.phase = engine::PointerPhase::Up;
    engine::Input::pointer(p);
    g.runFor(0.05);
    EXPECT_FALSE(g.shown("MainMenu/Focus/Frame"));
    EXPECT_EQ(focusedName(nav), "Level1") << "kept for the next key";

    // The d-pad and the stick reach the menu through the axes; a held way repeats.
    engine::Input::noteDevice(engine::InputDevice::Gamepad);
    engine::Input::setAxis("Horizontal", 1.f);
    g.runFor(0.05);
    EXPECT_TRUE(g.shown("MainMenu/Focus/Frame"));
    EXPECT_EQ(g.text("MainMenu/Focus/Frame/KeyHint/Key"), "A");
    EXPECT_EQ(focusedName(nav), "Level2");
    g.runFor(engine::FocusNavigator::kRepeatAfter + 2 * engine::FocusNavigator::kRepeatEvery + 0.02);
    EXPECT_EQ(focusedName(nav), "Level5") << "held: after a pause, a step at every repeat";
    engine::Input::setAxis("Horizontal", 0.f);
    g.runFor(0.05);
    expectPlays(g, Key::PadA, 5);
}

TEST_F(MenuFocus, ThePanelsAreWalkedInsideAndTheFocusComesBackWhereItWas) {
    menu_rig::Game g(dir);
    engine::FocusNavigator* nav = opened(g);

    // Settings, opened with Enter on the gear: the slider first, Left and Right move it.
    ASSERT_TRUE(nav->focus(g.find("MainMenu/SetButton")));
    key(g, Key::Enter);
    ASSERT_TRUE(g.shown("MainMenu/Settings"));
    EXPECT_EQ(focusedName(nav), "QalitySlider");
    auto* slider = g.find("MainMenu/Settings/Qality/QalitySlider")->getComponent<engine::Slider>();
    const float before = slider->value();
    key(g, Key::Left);
    EXPECT_EQ(slider->value(), before - 1.f);
    EXPECT_EQ(focusedName(nav), "QalitySlider");
    key(g, Key::Down);
    EXPECT_EQ(focusedName(nav), "Toggle");
    EXPECT_EQ(nav->focused()->parent()->name(), "Sounds");
    auto* sounds = nav->focused()->getComponent<engine::Toggle>();
    key(g, Key::Enter);
    EXPECT_FALSE(sounds->isOn()) << "Enter flips the switch";
    key(g, Key::Down);
    key(g, Key::Down);
    EXPECT_EQ(focusedName(nav), "Aply");
    key(g, Key::Enter);
    EXPECT_FALSE(g.shown("MainMenu/Settings"));
    EXPECT_FALSE(GD::Sounds) << "applied";
    EXPECT_EQ(focusedName(nav), "SetButton") << "back where it was";

    // The language chooser: the language in use first.
    ASSERT_TRUE(nav->focus(g.find("MainMenu/Language")));
    key(g, Key::Enter);
    ASSERT_TRUE(g.shown("MainMenu/LanChanger"));
    EXPECT_EQ(focusedName(nav), "UK");
    key(g, Key::Right);
    EXPECT_EQ(focusedName(nav), "France");
    key(g, Key::Down);
    EXPECT_EQ(focusedName(nav), "Spain");
    key(g, Key::Enter);
    EXPECT_EQ(GD::Language, "Spain");
    EXPECT_FALSE(g.shown("MainMenu/LanChanger"));
    EXPECT_EQ(focusedName(nav), "Language");

    // The character choice, by its key: the chosen character first; Escape closes it.
    key(g, Key::C);
    ASSERT_TRUE(g.shown("MainMenu/CharChange"));
    EXPECT_EQ(focusedName(nav), "ButtonMiner");
    key(g, Key::Right);
    EXPECT_EQ(focusedName(nav), "ButtonMilitaryMiner");
    key(g, Key::Escape);
    EXPECT_FALSE(g.shown("MainMenu/CharChange"));
    key(g, Key::C);
    key(g, Key::Right);
    key(g, Key::Right);
    EXPECT_EQ(focusedName(nav), "ButtonMinerMouse");
    key(g, Key::Enter);
    EXPECT_EQ(GD::IChangeChar, 2);
    EXPECT_FALSE(g.shown("MainMenu/CharChange"));
}

// The level menus: the way on first (resume; the next level; after a loss, playing again),
// the arrows walk the shown buttons, Enter presses the highlighted one.
TEST(LevelMenuFocus, TheArrowsWalkTheMenuAndEnterPressesTheHighlightedButton) {
    rig::Game g("level-focus", scenario::kLoopLevels, 1);
    g.seconds(0.5);
    engine::FocusNavigator* nav = walker(g, "Canvas/Focus");
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->focused(), nullptr) << "nothing while playing";
    EXPECT_FALSE(engine::FocusNavigator::takesConfirm());

    engine::Input::pressKey(Key::Escape);
    g.seconds(1.0);
    ASSERT_EQ(g.panelState(), "Open");
    EXPECT_EQ(focusedName(nav), "Resume");
    EXPECT_TRUE(g.shown("Canvas/Focus/Frame"));
    engine::Input::pressKey(Key::Down);
    g.frames(2);
    EXPECT_EQ(focusedName(nav), "Regame");
    engine::Input::pressKey(Key::Down);
    g.frames(2);
    EXPECT_EQ(focusedName(nav), "Exit");
    engine::Input::pressKey(Key::Up);
    g.frames(2);
    engine::Input::pressKey(Key::Enter);
    g.frames(2);
    EXPECT_EQ(g.all("menu", "state", "Regame").size(), 1u) << "Enter pressed the highlighted replay";
    EXPECT_EQ(g.all("menu", "state", "Resume").size(), 0u);
}

}  // namespace
