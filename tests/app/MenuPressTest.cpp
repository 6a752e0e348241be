// Every button of the level menus against presses that come together: several fingers lifting
// off one button in the same frame, or one frame after another. Each press must act once, and
// the level must go on working afterwards (no menu that closes itself, no game time that stays
// stopped).

#include <gtest/gtest.h>

#include "GameRig.h"
#include "LoopLevelPlays.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "game/levelctl/LevelController.h"
#include "game/save/GD.h"

namespace {

using rig::lose;
using rig::win;
const std::string kLevels = rig::kLoopLevels;

// How the presses come: `fingers` fingers go down on the button in one frame; finger i lifts
// off `apart` * i frames after the first.
struct Presses {
    int fingers;
    int apart;
    const char* name;
};
const Presses kPresses[] = {
    {2, 0, "two fingers in one frame"},
    {5, 0, "five fingers in one frame"},
    {2, 1, "two fingers one frame apart"},
    {3, 1, "three fingers a frame after each other"},
};

void pressTogether(rig::Game& g, const std::string& path, const Presses& p) {
    engine::Vec2 at = g.centre(path);
    ASSERT_GE(at.x, 0.f) << path;
    for (int i = 0; i < p.fingers; ++i) g.finger(i, engine::PointerPhase::Down, at);
    g.frame();
    for (int step = 0, lifted = 0; lifted < p.fingers; ++step) {
        for (int i = 0; i < p.fingers; ++i) {
            if (p.apart * i == step) {
                g.finger(i, engine::PointerPhase::Up, at);
                ++lifted;
            }
        }
        g.frame();
    }
}

size_t menus(const rig::Game& g, const char* state) { return g.all("menu", "state", state).size(); }

void pause(rig::Game& g) {
    ASSERT_TRUE(g.click("Canvas/PlayButtoms/Pause"));
    g.seconds(1.0);
    ASSERT_EQ(g.panelState(), "Open");
}

// Playing again: the menu closed, the play screen back, game time running.
void expectPlaying(rig::Game& g, const std::string& what) {
    EXPECT_EQ(g.panelState(), "Closed") << what;
    EXPECT_TRUE(g.shown("Canvas/PlayButtoms")) << what;
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << what;
    double before = g.engine().time();
    g.frames(10);
    EXPECT_GT(g.engine().time(), before) << what << ": game time stands still";
}

std::vector<std::string> savedAdCounters(const rig::Game& g) {
    std::vector<std::string> out;
    for (const auto& e : g.all("save")) out.push_back(e.text("NumGameForAd"));
    return out;
}

TEST(MenuPresses, PauseActsOnceAndResumeStillBringsTheGameBack) {
    for (const Presses& p : kPresses) {
        rig::Game g("press-pause", kLevels, 1);
        g.seconds(1.0);
        pressTogether(g, "Canvas/PlayButtoms/Pause", p);
        g.seconds(1.0);
        EXPECT_EQ(menus(g, "Pause"), 1u) << p.name;
        EXPECT_EQ(g.panelState(), "Open") << p.name;
        ASSERT_TRUE(g.click("Canvas/MenuButtoms/Resume")) << p.name;
        g.seconds(1.0);
        expectPlaying(g, p.name);
    }
}

TEST(MenuPresses, ResumeActsOnceAndTheNextPauseStillOpensTheMenu) {
    for (const Presses& p : kPresses) {
        rig::Game g("press-resume", kLevels, 1);
        g.seconds(1.0);
        pause(g);
        pressTogether(g, "Canvas/MenuButtoms/Resume", p);
        g.seconds(1.0);
        EXPECT_EQ(menus(g, "Resume"), 1u) << p.name;
        expectPlaying(g, p.name);
        // The next pause opens the menu and stays open; its resume works.
        pause(g);
        g.seconds(1.0);
        EXPECT_EQ(g.panelState(), "Open") << p.name << ": the pause menu closed by itself";
        EXPECT_TRUE(g.shown("Canvas/MenuButtoms/Resume")) << p.name;
        ASSERT_TRUE(g.click("Canvas/MenuButtoms/Resume")) << p.name;
        g.seconds(1.0);
        expectPlaying(g, p.name);
    }
}

TEST(MenuPresses, ExitAndReplayChangeTheSceneOnceAndCountOnceTowardsTheAdvert) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"Exit", "StartMenu"}, {"Regame", "LevelS"}};
    for (const Case& c : cases) {
        for (const Presses& p : kPresses) {
            const std::string what = std::string(c.button) + ", " + p.name;
            rig::Game g("press-leave", kLevels, 1);
            g.seconds(1.0);
            pause(g);
            const size_t scenes = g.all("scene").size();
            const size_t saves = g.all("save").size();
            pressTogether(g, std::string("Canvas/MenuButtoms/") + c.button, p);
            g.seconds(1.5);
            // A finger lifting later than the next frame may start the curtain routine again,
            // as any button may while the curtain closes; the level is still left only once.
            EXPECT_GE(menus(g, c.button), 1u) << what;
            auto loaded = g.all("scene");
            ASSERT_EQ(loaded.size(), scenes + 1) << what;
            EXPECT_EQ(loaded.back().text("name"), c.scene) << what;
            // Every save from then on (the main menu may save its language too) counts the
            // scene change once.
            auto counters = savedAdCounters(g);
            ASSERT_GT(counters.size(), saves) << what;
            for (size_t i = saves; i < counters.size(); ++i) EXPECT_EQ(counters[i], "1") << what;
        }
    }
}

TEST(MenuPresses, NextLevelLoadsTheNextLevelOnce) {
    for (const Presses& p : kPresses) {
        rig::Game g("press-next", kLevels, 1);
        win(g);
        const size_t scenes = g.all("scene").size();
        pressTogether(g, "Canvas/MenuButtoms/NextLevel", p);
        g.seconds(1.5);
        EXPECT_GE(menus(g, "NextLevel"), 1u) << p.name;
        EXPECT_EQ(g.all("scene").size(), scenes + 1) << p.name;
        EXPECT_EQ(engine::Preferences::shared().getInt("Level"), 2) << p.name;
        EXPECT_EQ(GD::NumGameForAd, 1) << p.name;
    }
}

TEST(MenuPresses, ReviveShowsOneAdvertAndPlaysOnOnce) {
    for (const Presses& p : kPresses) {
        rig::Game g("press-raise", kLevels, 2, 1);
        lose(g);
        pressTogether(g, "Canvas/MenuButtoms/Raise", p);
        g.seconds(0.5);
        EXPECT_GE(menus(g, "Raise"), 1u) << p.name;  // a later finger finds no advert to show
        EXPECT_EQ(g.all("advert", "what", "shown").size(), 1u) << p.name;
        g.ads().scriptEvent(engine::AdvertKind::Rewarded, "earned");
        g.ads().scriptEvent(engine::AdvertKind::Rewarded, "closed");
        g.seconds(1.5);
        expectPlaying(g, p.name);
    }
}

TEST(MenuPresses, TwoMenuButtonsPressedTogetherStartOnlyTheFirst) {
    // Resume and replay pressed by two fingers lifting in the same frame: the first press is
    // taken, the other does nothing, and the game plays on.
    rig::Game g("press-two-buttons", kLevels, 1);
    g.seconds(1.0);
    pause(g);
    engine::Vec2 resume = g.centre("Canvas/MenuButtoms/Resume");
    engine::Vec2 regame = g.centre("Canvas/MenuButtoms/Regame");
    g.finger(0, engine::PointerPhase::Down, resume);
    g.finger(1, engine::PointerPhase::Down, regame);
    g.frame();
    g.finger(0, engine::PointerPhase::Up, resume);
    g.finger(1, engine::PointerPhase::Up, regame);
    g.seconds(1.5);
    EXPECT_EQ(menus(g, "Resume"), 1u);
    EXPECT_EQ(menus(g, "Regame"), 0u);
    expectPlaying(g, "resume and replay together");
}

TEST(MenuPresses, TheBackKeyAndAFingerOnResumeTogetherResumeOnce) {
    rig::Game g("press-key-and-finger", kLevels, 1);
    g.seconds(1.0);
    pause(g);
    engine::Vec2 at = g.centre("Canvas/MenuButtoms/Resume");
    g.finger(0, engine::PointerPhase::Down, at);
    g.frame();
    g.finger(0, engine::PointerPhase::Up, at);
    engine::Input::pressKey(engine::Key::Escape);
    g.seconds(1.5);
    EXPECT_EQ(menus(g, "Resume"), 1u);
    expectPlaying(g, "the back key and a finger");
    pause(g);
    EXPECT_EQ(g.panelState(), "Open");
}

}  // namespace
