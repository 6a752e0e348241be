// The key hints beside the level menu's buttons (pause, win and loss menus, with the keyboard's
// names and a controller's) stand inside the menu panel, in the margin left of the buttons,
// centred in it, whatever the window's shape.

#include <gtest/gtest.h>

#include <functional>

#include "GameRig.h"
#include "LoopLevelPlays.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "game/lang/Localization.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

// Three tests each bring a new game to a different open menu, then share one checker that measures
// the hints on screen. The checker neither opens a menu nor waits for one, so the menu must be
// open before the call. It changes the input device and screen size as it goes and leaves the last
// pair set when it returns.
const char* const kButtons[] = {"Resume", "NextLevel", "Raise", "Regame", "Exit"};

struct Shape {
    int width, height;
};
// 1280x720, 1920x1080 and 640x360 share one 16:9 ratio at different sizes, so scale is tested
// apart from shape; 720x1280 is the upright case.
const Shape kShapes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}, {640, 360}};

engine::Rect rectOf(engine::GameObject* o) { return o->getComponent<engine::RectTransform>()->screenRect(); }

// Every shown hint of the open menu, at every window shape and with either device's names.
void expectHintsInsidePanel(rig::Game& g, const std::string& menu) {
    for (engine::InputDevice device : {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad}) {
        for (const Shape& s : kShapes) {
            engine::Input::noteDevice(device);
            engine::Screen::setSize(s.width, s.height);
            // Frames must run between the change and the measuring, or the rectangles could still
            // be those of the previous shape or device.
            g.frames(2);
            const std::string where = menu + " at " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                      (device == engine::InputDevice::Keyboard ? ", keyboard" : ", controller");
            const engine::Rect panel = rectOf(g.find("Canvas/MenuButtoms"));
            EXPECT_GE(panel.min.x, 0.f) << where;
            EXPECT_LE(panel.max().x, float(s.width)) << where;
            int hints = 0;
            for (const char* name : kButtons) {
                engine::GameObject* button = g.find(std::string("Canvas/MenuButtoms/") + name);
                engine::GameObject* hint = button ? button->find("KeyHint") : nullptr;
                // A button that is missing or hidden is skipped without failing, since the menus
                // need not show the same ones.
                if (!hint || !button->activeSelf() || !hint->activeInHierarchy()) continue;
                ++hints;
                const engine::Rect b = rectOf(button), h = rectOf(hint);
                const std::string what = where + ": " + name;
                EXPECT_GE(h.min.x, panel.min.x + 1.f) << what << ": the hint pokes out of the panel's left edge";
                EXPECT_LE(h.max().x, b.min.x - 1.f) << what << ": the hint runs into its button";
                EXPECT_GE(h.min.y, panel.min.y) << what;
                EXPECT_LE(h.max().y, panel.max().y) << what;
                // With the panel's left edge at 100, the button's at 200 and a hint from 130 to
                // 170, both gaps are 30.
                EXPECT_NEAR(h.min.x - panel.min.x, b.min.x - h.max().x, 1.f) << what << ": the hint is centred in the margin";
                EXPECT_NEAR(h.center().y, b.center().y, 1.f) << what << ": the hint stands level with its button";
            }
            // Without this count, a menu whose hints were all skipped above would pass with
            // nothing measured.
            EXPECT_GE(hints, 2) << where << ": the hints are not shown";
        }
    }
}

TEST(MenuHints, InThePauseMenuTheyStandInsideThePanel) {
    rig::Game g("hints-pause", rig::kLoopLevels, 1);
    g.seconds(0.5);
    engine::Input::keyDown(engine::Key::Escape);
    g.frame();
    engine::Input::keyUp(engine::Key::Escape);
    g.seconds(1.0);
    // A fatal check, so nothing is measured unless the panel has finished opening.
    ASSERT_EQ(g.panelState(), "Open");
    expectHintsInsidePanel(g, "pause");
}

// Keys named in the player's words ("Eingabe", "Échap", "Пробел") fit the same margin.
TEST(MenuHints, InEveryLanguageTheyStandInsideThePanel) {
    for (const char* language : Localization::kLanguageNames) {
        SCOPED_TRACE(language);
        rig::Game g(std::string("hints-") + language, rig::kLoopLevels, 1, 0, [language] {
            GD::Language = language;
            Stats::StatsWrite();
        });
        rig::win(g);
        expectHintsInsidePanel(g, std::string("win, ") + language);
        // Enter presses the highlighted button; the highlight names it on its corner.
        engine::GameObject* enter = g.find("Canvas/Focus/Frame/KeyHint/Key");
        engine::Input::noteDevice(engine::InputDevice::Keyboard);
        g.frames(2);
        ASSERT_NE(enter, nullptr);
        ASSERT_TRUE(enter->activeInHierarchy());
        auto* label = enter->getComponent<engine::Text>();
        EXPECT_EQ(label->text(), Localization::Get("KeyEnter"));
        // Its plate is wide enough for it.
        const float plate = enter->parent()->getComponent<engine::RectTransform>()->sizeDelta().x;
        EXPECT_GE(plate, engine::Text::roughWidth(label->text(), label->fontSize()) + 16.f) << label->text();
    }
}

TEST(MenuHints, InTheWinMenuTheyStandInsideThePanel) {
    rig::Game g("hints-win", rig::kLoopLevels, 1);
    rig::win(g);
    expectHintsInsidePanel(g, "win");
}

TEST(MenuHints, InTheLossMenuTheyStandInsideThePanel) {
    rig::Game g("hints-lose", rig::kLoopLevels, 2, 1);
    // The loss menu has to be up by the time this returns.
    rig::lose(g);
    expectHintsInsidePanel(g, "loss");
}

}  // namespace
