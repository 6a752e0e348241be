// Whole-level scenarios with enemies through the headless driver, on the level files of
// tests/fixtures/levels/enemy:
//
//   1.txt  X DGNEB   X    digging (2, 0) opens the gold, a hollow, a walking enemy and a bomb
//          XDDDLDDDDDX    enemy; both come for the player and die in the lava under (4, 0), the
//          XXXXXXXXXXX    bomb enemy's blast blowing the dirt beside it away; then the gold wins.
//
//   2.txt  X DNNE    X    digging (2, 0) opens the hollows and lets the enemy out; it comes
//          XDDDDDDDDDX    straight at the player and kills it; the loss menu follows.
//          XXXXXXXXXXX
//
// Touching from above and below, as from the sides:
//
//   3.txt  X DSNNNNNE X   digging (2, 0) opens the stairs in column 3 and the hollows to the
//          XDDSDDDDDDDX   enemy; the player climbs down to the stairs' foot and waits there;
//          XDDSDDDDDDDX   the enemy walks over and comes down the stairs onto its head.
//          XXXXXXXXXXXX
//
//   4.txt  X DS     X     the stairs in column 3 end above the enemy's cell, which they open;
//          XDDSDDDDDX     it cannot climb without stairs in its own cell, so it waits; the
//          XDDEDDDDDX     player climbs down onto its head.
//          XXXXXXXXXX
//
//   5.txt  X DN    X      digging (2, 0) opens a pit two cells deep with the enemy at its
//          XDDNDDDDX      bottom; the player walks over it and drops onto the enemy's head.
//          XDDEDDDDX      6.txt is the same pit with a bomb enemy in it.
//          XXXXXXXXX

#include <gtest/gtest.h>

#include "TraceReader.h"

namespace {

using scenario::Played;

const std::string kLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/enemy";

Played level(const std::string& name, int n, const std::string& script) {
    return scenario::play(name, script, {"--level", std::to_string(n), "--assets", kLevels});
}

// Turn to face right and dig the cell ahead.
const std::string kDig =
    "0.20 axis Horizontal 1\n"
    "0.25 axis Horizontal 0\n"
    "0.50 click Canvas/PlayButtoms/Kopai\n";

TEST(EnemyScenario, EnemiesDieInTheLavaAndThePlayerTakesTheGold) {
    Played r = level("enemies-lava-win", 1,
                     kDig +
                         "7.00 axis Horizontal 1\n"
                         "7.75 axis Horizontal 0\n"
                         "9.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    EXPECT_EQ(r.all("enemy", {{"what", "released"}}).size(), 2u) << r.dump();
    EXPECT_NE(r.first("hazard", {{"kind", "lava"}, {"who", "enemy"}}), nullptr) << r.dump();
    EXPECT_NE(r.first("hazard", {{"kind", "lava"}, {"who", "bomb-enemy"}}), nullptr) << r.dump();
    EXPECT_NE(r.first("die", {{"who", "enemy"}}), nullptr);
    EXPECT_NE(r.first("die", {{"who", "bomb-enemy"}}), nullptr);
    const auto* bang = r.first("bomb", {{"kind", "bomb-enemy"}});
    ASSERT_NE(bang, nullptr) << r.dump();
    EXPECT_EQ(r.all("enemy", {{"what", "gone"}}).size(), 2u) << r.dump();
    EXPECT_EQ(r.first("die", {{"who", "player"}}), nullptr) << r.dump();
    const auto* win = r.first("menu", {{"state", "Win"}});
    ASSERT_NE(win, nullptr) << r.dump();
    EXPECT_GT(win->t, bang->t);
}

TEST(EnemyScenario, AnEnemyLetOutByDiggingKillsThePlayer) {
    Played r = level("enemy-kills", 2, kDig + "6.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* released = r.first("enemy", {{"what", "released"}});
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(released, nullptr) << r.dump();
    ASSERT_NE(die, nullptr) << r.dump();
    EXPECT_LT(die->t - released->t, 3.0);
    EXPECT_NE(r.first("sound", {{"name", "\u0421rack"}}), nullptr) << r.dump();
    const auto* lose = r.first("menu", {{"state", "Lose"}});
    ASSERT_NE(lose, nullptr) << r.dump();
    EXPECT_NEAR(lose->t - die->t, 2.0, 0.05);
    EXPECT_EQ(r.first("die", {{"who", "enemy"}}), nullptr);
}

// Into the stairs in column 3 and down them for `down` seconds.
std::string climbDown(double down) {
    return kDig +
           "1.50 axis Horizontal 1\n"
           "2.40 axis Horizontal 0\n"
           "2.50 axis Vertical -1\n" +
           std::to_string(2.5 + down) + " axis Vertical 0\n";
}

TEST(EnemyScenario, AnEnemyComingDownTheStairsOntoThePlayerKillsIt) {
    Played r = level("enemy-down-stairs", 3, climbDown(1.0) + "9.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* foot = r.first("player", {{"col", 3}, {"row", 2}});
    ASSERT_NE(foot, nullptr) << "the player waits at the stairs' foot: " << r.dump();
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(die, nullptr) << "the enemy sat on the player's head: " << r.dump();
    EXPECT_EQ(die->field("col"), "3");
    EXPECT_EQ(die->field("row"), "2");
    // The enemy had to walk six cells and climb down two first.
    EXPECT_GT(die->t, foot->t + 1.0);
    EXPECT_NE(r.first("sound", {{"name", "\u0421rack"}}), nullptr) << r.dump();
    EXPECT_EQ(r.first("die", {{"who", "enemy"}}), nullptr);
    EXPECT_NE(r.first("menu", {{"state", "Lose"}}), nullptr) << r.dump();
}

TEST(EnemyScenario, APlayerComingDownTheStairsOntoAnEnemyIsCaught) {
    // Down the stairs until the enemy's head stops the player, then still.
    Played r = level("player-down-stairs", 4, climbDown(0.8) + "6.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* released = r.first("enemy", {{"what", "released"}});
    ASSERT_NE(released, nullptr) << r.dump();
    EXPECT_EQ(released->field("row"), "2");
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(die, nullptr) << "the player stood on the enemy's head: " << r.dump();
    EXPECT_EQ(die->field("col"), "3");
    EXPECT_EQ(die->field("row"), "1");
    EXPECT_LT(die->t, 3.4) << "caught as it came down";
}

// Walk right from the start over the pit in column 3 and stop above it.
const std::string kIntoThePit = kDig +
                                "1.50 axis Horizontal 1\n"
                                "2.45 axis Horizontal 0\n"
                                "6.00 quit\n";

TEST(EnemyScenario, APlayerDroppingOntoAnEnemyInItsPitIsCaught) {
    Played r = level("pit", 5, kIntoThePit);
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(die, nullptr) << "the player stood on the enemy's head: " << r.dump();
    EXPECT_EQ(die->field("col"), "3");
    EXPECT_EQ(die->field("row"), "1");
    EXPECT_NE(r.first("sound", {{"name", "\u0421rack"}}), nullptr) << r.dump();
}

TEST(EnemyScenario, APlayerDroppingOntoABombEnemyLightsItsFuse) {
    Played r = level("bomb-pit", 6, kIntoThePit);
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* lit = r.first("die", {{"who", "bomb-enemy"}});
    ASSERT_NE(lit, nullptr) << "the fuse never lit: " << r.dump();
    EXPECT_EQ(lit->field("col"), "3");
    EXPECT_EQ(lit->field("row"), "2");
    const auto* bang = r.first("bomb", {{"kind", "bomb-enemy"}});
    ASSERT_NE(bang, nullptr) << r.dump();
    EXPECT_NEAR(bang->t - lit->t, 0.65, 0.02);
    const auto* die = r.first("die", {{"who", "player"}});
    ASSERT_NE(die, nullptr) << "the blast reaches the player on its head: " << r.dump();
    EXPECT_NEAR(die->t - lit->t, 0.75, 0.05);
}

}  // namespace
