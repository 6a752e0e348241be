// The keys and controller buttons of the level screen, through the headless driver: each
// presses its on-screen button, so a key run and a click run leave the same trace.

#include <gtest/gtest.h>

#include "TraceReader.h"

namespace {

using scenario::Played;

const std::string& kLevels = scenario::kLoopLevels;

Played level(const std::string& name, int n, const std::string& script, std::vector<std::string> extra = {}) {
    return scenario::playLevel(kLevels, name, n, script, std::move(extra));
}

// The events a player's actions leave, without the frame-by-frame noise.
std::string story(const Played& r) {
    std::string s;
    for (const auto& e : r.events) {
        if (e.ev == "log" || e.ev == "player") continue;
        // Frame and times stay: a key must act in the same frame a click does.
        s += e.line + "\n";
    }
    return s;
}

// Face right, dig the gold cell with `dig`, walk into the gold: level 1 is won.
std::string win(const std::string& dig) {
    return "0.20 axis Horizontal 1\n"
           "0.25 axis Horizontal 0\n"
           "0.50 " + dig + "\n"
           "1.50 axis Horizontal 1\n"
           "2.50 axis Horizontal 0\n";
}

TEST(Keys, EveryDigKeyDigsAsTheDigButtonDoes) {
    Played clicked = level("dig-click", 1, win("click Canvas/PlayButtoms/Kopai"));
    ASSERT_NE(clicked.first("menu", {{"state", "Win"}}), nullptr) << clicked.dump();
    for (const char* key : {"Space", "J", "PadA"}) {
        Played pressed = level(std::string("dig-") + key, 1, win(std::string("key ") + key));
        EXPECT_EQ(story(pressed), story(clicked)) << key;
    }
}

// The military miner starts with two bombs and one dynamite, the dynamite in hand.
TEST(Keys, BombAndSwitchKeysPlaceAndSwapAsTheirButtonsDo) {
    const std::string face = "0.20 axis Horizontal 1\n0.25 axis Horizontal 0\n";
    Played clicked = level("bomb-click", 2,
                           face + "0.40 click Canvas/PlayButtoms/BombButton/SwitchWeapon\n"
                                  "0.60 click Canvas/PlayButtoms/BombButton\n",
                           {"--char", "1", "--seconds", "1.5"});
    const auto* placed = clicked.first("bomb", {{"what", "placed"}});
    ASSERT_NE(placed, nullptr) << clicked.dump();
    EXPECT_EQ(placed->field("kind"), "\"JustBomb\"") << "switched away from the dynamite";
    struct Case {
        const char *bomb, *swap;
    } cases[] = {{"B", "Tab"}, {"K", "L"}, {"PadX", "PadY"}};
    for (const Case& c : cases) {
        Played pressed = level(std::string("bomb-") + c.bomb, 2,
                               face + "0.40 key " + c.swap + "\n0.60 key " + c.bomb + "\n",
                               {"--char", "1", "--seconds", "1.5"});
        EXPECT_EQ(story(pressed), story(clicked)) << c.bomb << " / " << c.swap;
    }
    // Without a bomb the bomb button is hidden, and so its key places nothing (it says no).
    Played none = level("bomb-none", 2, face + "0.60 key B\n0.80 key Tab\n", {"--char", "0", "--seconds", "1.5"});
    EXPECT_EQ(none.first("bomb"), nullptr) << none.dump();
    EXPECT_EQ(none.first("sound", {{"name", "Click"}}), nullptr) << none.dump();
}

TEST(Keys, EscapePausesAndResumesAndTheMenuKeysWorkOnlyInTheirMenus) {
    Played r = level("escape", 1,
                     "0.50 key Enter\n0.60 key R\n0.70 key V\n"  // no menu open: nothing
                     "1.00 key Escape\n"
                     "1.30 key Escape\n"  // the menu is still opening
                     "2.00 key Escape\n"
                     "3.00 key Escape\n3.80 key Enter\n",
                     {"--seconds", "5"});
    auto menus = r.all("menu");
    ASSERT_EQ(menus.size(), 4u) << r.dump();
    EXPECT_EQ(menus[0].field("state"), "\"Pause\"");
    EXPECT_NEAR(menus[0].rt, 1.0, 0.02);
    EXPECT_EQ(menus[1].field("state"), "\"Resume\"");
    EXPECT_NEAR(menus[1].rt, 2.0, 0.02);
    EXPECT_NEAR(menus[1].t, menus[0].t + 1.0 / 60, 1e-5) << "game time stood still while paused";
    EXPECT_EQ(menus[2].field("state"), "\"Pause\"");
    EXPECT_EQ(menus[3].field("state"), "\"Resume\"") << "Enter resumes, too";
    EXPECT_EQ(r.first("scene", {{"name", "StartMenu"}}), nullptr);
}

TEST(Keys, InTheWinMenuEnterGoesOnAndEscapeLeavesForTheMainMenu) {
    Played next = level("win-enter", 1, win("key Space") + "4.00 key R\n", {"--seconds", "6"});
    ASSERT_NE(next.first("menu", {{"state", "Regame"}}), nullptr) << next.dump();
    Played on = level("win-next", 1, win("key Space") + "4.00 key Enter\n", {"--seconds", "6"});
    ASSERT_NE(on.first("menu", {{"state", "NextLevel"}}), nullptr) << on.dump();
    Played out = level("win-escape", 1, win("key Space") + "4.00 key Escape\n", {"--seconds", "6"});
    ASSERT_NE(out.first("menu", {{"state", "Exit"}}), nullptr) << out.dump();
    EXPECT_NE(out.first("scene", {{"name", "StartMenu"}}), nullptr) << out.dump();
    EXPECT_EQ(out.first("menu", {{"state", "Resume"}}), nullptr);
}

TEST(Keys, ANoticeOfALevelThatCannotBePlayedTakesTheBackKeyAndHidesThePlayControls) {
    Played r = level("notice-keys", 77,
                     "0.50 key Space\n0.60 click Canvas/PlayButtoms/Pause\n1.00 key Escape\n");
    EXPECT_NE(r.firstLog("no active widget at Canvas/PlayButtoms/Pause"), nullptr) << r.dump();
    EXPECT_EQ(r.first("menu"), nullptr) << "no pause behind the notice";
    auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 2u) << r.dump();
    EXPECT_EQ(scenes[1].field("name"), "\"StartMenu\"");
    EXPECT_NEAR(scenes[1].rt, 1.0, 0.05);
}

}  // namespace
