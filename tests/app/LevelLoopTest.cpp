// Whole-level scenarios through the headless driver: win, loss, revive through the rewarded
// advert, pause, the menus' busy moments and the full-screen advert rhythm.

#include <gtest/gtest.h>

#include "TraceReader.h"
#include "game/ads/Ads.h"

namespace {

using scenario::Played;

const std::string& kLevels = scenario::kLoopLevels;

// Level 1 and 30: gold right of the start cell on a dirt floor. Level 2: an empty cell, then gold,
// on a stone floor.
Played level(const std::string& name, int n, const std::string& script, std::vector<std::string> extra = {}) {
    return scenario::playLevel(kLevels, name, n, script, std::move(extra));
}

// Turn to face right, dig the gold cell, walk into the gold.
const std::string kWin =
    "0.20 axis Horizontal 1\n"
    "0.25 axis Horizontal 0\n"
    "0.50 click Canvas/PlayButtoms/Kopai\n"
    "1.50 axis Horizontal 1\n"
    "2.50 axis Horizontal 0\n";

TEST(LevelLoop, TheLastGoldPieceWinsOnceUnlocksALevelSavesAndStopsGameTime) {
    Played r = level("win", 1, kWin + "4.00 click Canvas/PlayButtoms/Pause\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    ASSERT_EQ(r.all("menu", {{"state", "Win"}}).size(), 1u) << r.dump();
    const auto* win = r.first("menu", {{"state", "Win"}});
    ASSERT_NE(r.first("gold", {{"need", 0}}), nullptr);
    auto saves = r.all("save", {{"OpenLevels", 2}});
    ASSERT_EQ(saves.size(), 1u) << r.dump();
    EXPECT_GT(saves[0].rt, win->rt);
    EXPECT_NEAR(saves[0].rt - win->rt, 0.1 + 1.0 / 60, 0.02) << "the win menu comes 0.1 s later";
    // From then on game time stands still; the play screen is gone.
    const auto* late = r.firstLog("no active widget at Canvas/PlayButtoms/Pause");
    ASSERT_NE(late, nullptr) << r.dump();
    EXPECT_DOUBLE_EQ(late->t, saves[0].t);
    EXPECT_NE(r.first("sound", {{"name", "Win"}}), nullptr);
}

TEST(LevelLoop, WinningTheLastLevelOffersNoNextLevel) {
    Played r = level("win30", 30, kWin + "4.00 click Canvas/MenuButtoms/NextLevel\n");
    ASSERT_NE(r.first("menu", {{"state", "Win"}}), nullptr) << r.dump();
    EXPECT_NE(r.firstLog("no active widget at Canvas/MenuButtoms/NextLevel"), nullptr) << r.dump();
    EXPECT_EQ(r.first("menu", {{"state", "NextLevel"}}), nullptr);

    Played one = level("win1-next", 1, kWin + "4.00 click Canvas/MenuButtoms/NextLevel\n");
    EXPECT_NE(one.first("menu", {{"state", "NextLevel"}}), nullptr) << one.dump();
}

// The military miner starts with dynamite in hand: face right, place it in the empty cell and
// stand beside it.
const std::string kBlowUp =
    "0.20 axis Horizontal 1\n"
    "0.25 axis Horizontal 0\n"
    "0.50 click Canvas/PlayButtoms/BombButton\n";

TEST(LevelLoop, DeathOpensTheLossMenuTwoSecondsLaterWithReviveOnlyWhenAnAdvertIsReady) {
    Played r = level("lose", 2, kBlowUp + "6.00 click Canvas/MenuButtoms/Raise\n", {"--char", "1"});
    const auto* die = r.first("die", {{"who", "player"}});
    const auto* lose = r.first("menu", {{"state", "Lose"}});
    ASSERT_NE(die, nullptr) << r.dump();
    ASSERT_NE(lose, nullptr) << r.dump();
    EXPECT_NEAR(lose->t - die->t, 2.0, 0.05);
    EXPECT_NE(r.firstLog("no active widget at Canvas/MenuButtoms/Raise"), nullptr)
        << "no rewarded advert was loaded";

    Played ready = level("lose-ready", 2, "0.10 advert rewarded loaded\n" + kBlowUp +
                                           "6.00 click Canvas/MenuButtoms/Raise\n", {"--char", "1"});
    ASSERT_NE(ready.first("menu", {{"state", "Lose"}}), nullptr) << ready.dump();
    EXPECT_NE(ready.first("menu", {{"state", "Raise"}}), nullptr) << ready.dump();
    EXPECT_NE(ready.first("advert", {{"what", "shown"}}), nullptr) << ready.dump();
}

// Real services report the reward on either side of the close; the menu reads it 0.3 s of real
// time after the close, so a reward just after the close revives too.
TEST(LevelLoop, ARevivedPlayerPlaysOnAndWins) {
    struct Order {
        const char* name;
        const char* lines;
    };
    const Order orders[] = {
        {"revive", "6.50 advert rewarded earned\n6.60 advert rewarded closed\n"},
        {"revive-late-reward", "6.30 advert rewarded closed\n6.40 advert rewarded earned\n"},
    };
    for (const Order& o : orders) {
        // The dynamite also opens the gold cell; after the revive the player walks into the gold.
        Played r = level(o.name, 2,
                         "0.10 advert rewarded loaded\n" + kBlowUp + "6.00 click Canvas/MenuButtoms/Raise\n" + o.lines +
                             "8.00 axis Horizontal 1\n"
                             "10.0 axis Horizontal 0\n",
                         {"--char", "1"});
        EXPECT_EQ(r.firstLog("rejected"), nullptr) << o.name << "\n" << r.dump();
        EXPECT_NE(r.first("advert", {{"what", "earned"}}), nullptr) << o.name;
        ASSERT_NE(r.first("menu", {{"state", "Raise"}}), nullptr) << o.name << "\n" << r.dump();
        const auto* win = r.first("menu", {{"state", "Win"}});
        ASSERT_NE(win, nullptr) << o.name << ": revived, the player walks into the gold\n" << r.dump();
        EXPECT_GT(win->rt, 8.0) << o.name;
        EXPECT_FALSE(Ads::WaitFinishAD) << o.name;
        EXPECT_FALSE(Ads::ADisShowed) << o.name;
    }
}

// A reward that comes after the menu has decided revives nobody, not even later, when the next
// advert is closed unwatched.
TEST(LevelLoop, ARewardReportedAfterTheMenuDecidedRevivesNobody) {
    Played r = level("revive-too-late", 2,
                     "0.10 advert rewarded loaded\n" + kBlowUp +
                         "6.00 click Canvas/MenuButtoms/Raise\n"
                         "6.30 advert rewarded closed\n"
                         "7.00 advert rewarded earned\n"
                         "7.10 advert rewarded loaded\n"
                         "7.50 click Canvas/MenuButtoms/Raise\n"
                         "7.80 advert rewarded closed\n"
                         "9.00 click Canvas/PlayButtoms/Pause\n",
                     {"--char", "1"});
    EXPECT_EQ(r.all("menu", {{"state", "Raise"}}).size(), 2u) << r.dump();
    EXPECT_NE(r.firstLog("HandleUserEarnedReward event received after the revive was decided: ignored"), nullptr)
        << r.dump();
    EXPECT_NE(r.firstLog("no active widget at Canvas/PlayButtoms/Pause"), nullptr)
        << "still in the loss menu: " << r.dump();
    EXPECT_EQ(r.first("menu", {{"state", "Pause"}}), nullptr);
}

// A line out of order names what is wrong with the advert that was shown.
TEST(LevelLoop, ARepeatedAdvertEventNamesTheShownAdvertsState) {
    Played r = level("revive-repeat", 2,
                     "0.10 advert rewarded loaded\n" + kBlowUp +
                         "6.00 click Canvas/MenuButtoms/Raise\n"
                         "6.20 advert rewarded earned\n"
                         "6.30 advert rewarded closed\n"
                         "6.35 advert rewarded closed\n"
                         "6.40 advert rewarded earned\n",
                     {"--char", "1"});
    const auto* closed = r.firstLog("script line 8: advert rewarded closed");
    ASSERT_NE(closed, nullptr) << r.dump();
    EXPECT_EQ(closed->text("text"), "script line 8: advert rewarded closed: rejected, it has closed already; nothing changed");
    const auto* earned = r.firstLog("script line 9: advert rewarded earned");
    ASSERT_NE(earned, nullptr) << r.dump();
    EXPECT_EQ(earned->text("text"),
              "script line 9: advert rewarded earned: rejected, its reward was earned already; nothing changed");
}

TEST(LevelLoop, ARevivePutsThePlayerBackAtTheStart) {
    // Walk right into the empty cell, turn back and drop the dynamite on the start cell: the
    // player dies in cell 2 and stands in the start cell again after the revive.
    Played r = level("revive-start", 2,
                     "0.10 advert rewarded loaded\n"
                     "0.20 axis Horizontal 1\n"
                     "0.60 axis Horizontal 0\n"
                     "0.80 axis Horizontal -1\n"
                     "0.85 axis Horizontal 0\n"
                     "1.00 click Canvas/PlayButtoms/BombButton\n"
                     "7.00 click Canvas/MenuButtoms/Raise\n"
                     "7.50 advert rewarded earned\n"
                     "7.60 advert rewarded closed\n",
                     {"--char", "1"});
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(die, nullptr) << r.dump();
    EXPECT_EQ(die->field("col"), "2") << r.dump();
    auto moves = r.all("player");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().field("col"), "1") << r.dump();
    EXPECT_GT(moves.back().rt, 7.6);
}

TEST(LevelLoop, ReviveWithoutTheRewardLeavesTheLossMenuAsItWas) {
    Played r = level("no-reward", 2,
                  "0.10 advert rewarded loaded\n" + kBlowUp +
                      "6.00 click Canvas/MenuButtoms/Raise\n"
                      "6.60 advert rewarded closed\n"
                      "8.00 click Canvas/PlayButtoms/Pause\n",
                  {"--char", "1"});
    ASSERT_NE(r.first("menu", {{"state", "Raise"}}), nullptr) << r.dump();
    EXPECT_NE(r.firstLog("no active widget at Canvas/PlayButtoms/Pause"), nullptr)
        << "still in the loss menu: " << r.dump();
    EXPECT_EQ(r.first("menu", {{"state", "Pause"}}), nullptr);
}

TEST(LevelLoop, ButtonsPressedWhileAMenuOpensDoNothingAndPauseStopsFuses) {
    Played r = level("pause", 2,
                  kBlowUp +
                      "0.70 click Canvas/PlayButtoms/Pause\n"
                      "0.90 click Canvas/MenuButtoms/Resume\n"   // the menu is still opening
                      "5.00 click Canvas/MenuButtoms/Resume\n",
                  {"--char", "1", "--seconds", "9"});
    auto resumes = r.all("menu", {{"state", "Resume"}});
    ASSERT_EQ(resumes.size(), 1u) << r.dump();
    EXPECT_NEAR(resumes[0].rt, 5.0, 0.02);
    const auto* placed = r.first("bomb", {{"what", "placed"}});
    const auto* bang = r.first("bomb", {{"what", "bang"}});
    ASSERT_NE(placed, nullptr) << r.dump();
    ASSERT_NE(bang, nullptr) << r.dump();
    EXPECT_GT(bang->rt, 5.0) << "the fuse stood still while paused";
    EXPECT_NEAR(bang->t - placed->t, 1.5, 0.05) << "dynamite burns 1.5 s of game time";
}

// Script lines that tell of advert events no real service reports are rejected as they come
// due, each named in one log line, and the game goes on as if they had not been there.
TEST(LevelLoop, AnAdvertEventOutOfOrderIsRejectedAndChangesNothing) {
    // A full-screen advert closed that was never shown would load a scene nobody asked for.
    Played r = level("closed-unshown", 1, "0.10 advert interstitial closed\n" + kWin);
    const auto* rejected = r.firstLog("advert interstitial closed");
    ASSERT_NE(rejected, nullptr) << r.dump();
    EXPECT_EQ(rejected->field("text"),
              "\"script line 1: advert interstitial closed: rejected, it was never shown; nothing changed\"");
    EXPECT_NEAR(rejected->rt, 0.1, 0.02);
    EXPECT_EQ(r.all("scene").size(), 1u) << "no scene change: " << r.dump();
    EXPECT_EQ(r.first("advert", {{"what", "closed"}}), nullptr);
    EXPECT_NE(r.first("menu", {{"state", "Win"}}), nullptr) << "the level plays on: " << r.dump();

    // A reward reported before any advert was shown does not revive the player later.
    Played early = level("earned-unshown", 2,
                         "0.10 advert rewarded loaded\n"
                         "0.15 advert rewarded earned\n" +
                             kBlowUp +
                             "6.00 click Canvas/MenuButtoms/Raise\n"
                             "6.60 advert rewarded closed\n"
                             "8.00 click Canvas/PlayButtoms/Pause\n",
                         {"--char", "1"});
    EXPECT_NE(early.firstLog("script line 2: advert rewarded earned: rejected, it was never shown"),
              nullptr)
        << early.dump();
    EXPECT_EQ(early.first("advert", {{"what", "earned"}}), nullptr);
    ASSERT_NE(early.first("menu", {{"state", "Raise"}}), nullptr) << early.dump();
    EXPECT_NE(early.firstLog("no active widget at Canvas/PlayButtoms/Pause"), nullptr)
        << "no revival, still in the loss menu: " << early.dump();
}

}  // namespace

namespace {

// Pause and replay, every two seconds from `from`.
std::string replays(int count, double from) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        double t = from + 2.0 * i;
        s += std::to_string(t) + " click Canvas/PlayButtoms/Pause\n";
        s += std::to_string(t + 0.8) + " click Canvas/MenuButtoms/Regame\n";
    }
    return s;
}

std::vector<std::string> adCounters(const Played& r) {
    std::vector<std::string> out;
    for (auto& e : r.all("save")) out.push_back(e.field("NumGameForAd"));
    return out;
}

TEST(LevelLoop, EveryFourthSceneChangeShowsTheFullScreenAdvert) {
    // Three changes load at once; the fourth shows the advert (loaded in that fourth scene) and
    // the level loads when it closes.
    Played r = level("rhythm", 1, replays(4, 0.5) + "6.30 advert interstitial loaded\n8.50 advert interstitial closed\n");
    // The first two saves are the new save file and the language applied at start.
    std::vector<std::string> expected{"0", "0", "1", "2", "3", "0"};
    EXPECT_EQ(adCounters(r), expected) << r.dump();
    const auto* shown = r.first("advert", {{"what", "shown"}});
    ASSERT_NE(shown, nullptr) << r.dump();
    auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 5u) << r.dump();
    EXPECT_GE(scenes.back().rt, 8.5) << "the last load waits for the advert to close";

    // With no advert ready the counter goes on, and the next change tries again.
    Played late = level("rhythm-late", 1, replays(5, 0.5) + "8.30 advert interstitial loaded\n");
    std::vector<std::string> later{"0", "0", "1", "2", "3", "4", "0"};
    EXPECT_EQ(adCounters(late), later) << late.dump();
}

}  // namespace

namespace {

TEST(LevelLoop, ExitGoesToTheMainMenuWhichStartsTheLevelAgain) {
    Played r = level("exit", 1,
                     "0.50 click Canvas/PlayButtoms/Pause\n"
                     "1.30 click Canvas/MenuButtoms/Exit\n"
                     "3.50 click MainMenu/Fon/Level1\n");
    auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 3u) << r.dump();
    EXPECT_EQ(scenes[1].field("name"), "\"StartMenu\"");
    EXPECT_EQ(scenes[1].field("index"), "1");
    EXPECT_EQ(scenes[2].field("name"), "\"LevelS\"");
    EXPECT_NEAR(scenes[1].rt - 1.3, 0.6, 0.05) << "the curtain closes first";
    EXPECT_NEAR(scenes[2].rt - 3.5, 0.8, 0.05) << "the menu's curtain closes first";
}

}  // namespace

namespace {

TEST(LevelLoop, ALevelThatCannotBePlayedSaysWhyAndLeadsBackToTheMenu) {
    Played r = level("missing", 77, "1.00 click Canvas/LoadProblem/Back\n");
    const auto* why = r.firstLog("77.txt:1:1: cannot read the level file");
    ASSERT_NE(why, nullptr) << r.dump();
    auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 2u) << r.dump();
    EXPECT_EQ(scenes[1].field("name"), "\"StartMenu\"");

    // A playable level keeps the notice hidden.
    Played fine = level("not-missing", 1, "1.00 click Canvas/LoadProblem/Back\n");
    EXPECT_NE(fine.firstLog("no active widget at Canvas/LoadProblem/Back"), nullptr) << fine.dump();
}

}  // namespace
