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
    EXPECT_EQ(r.all("enemy", "\"released\"").size(), 2u) << r.dump();
    EXPECT_NE(r.first("hazard", "\"kind\":\"lava\",\"who\":\"enemy\""), nullptr) << r.dump();
    EXPECT_NE(r.first("hazard", "\"kind\":\"lava\",\"who\":\"bomb-enemy\""), nullptr) << r.dump();
    EXPECT_NE(r.first("die", "\"enemy\""), nullptr);
    EXPECT_NE(r.first("die", "\"bomb-enemy\""), nullptr);
    const auto* bang = r.first("bomb", "\"bomb-enemy\"");
    ASSERT_NE(bang, nullptr) << r.dump();
    EXPECT_EQ(r.all("enemy", "\"gone\"").size(), 2u) << r.dump();
    EXPECT_EQ(r.first("die", "\"player\""), nullptr) << r.dump();
    const auto* win = r.first("menu", "\"Win\"");
    ASSERT_NE(win, nullptr) << r.dump();
    EXPECT_GT(win->t, bang->t);
}

TEST(EnemyScenario, AnEnemyLetOutByDiggingKillsThePlayer) {
    Played r = level("enemy-kills", 2, kDig + "6.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* released = r.first("enemy", "\"released\"");
    const auto* die = r.first("die", "\"player\"");
    ASSERT_NE(released, nullptr) << r.dump();
    ASSERT_NE(die, nullptr) << r.dump();
    EXPECT_LT(die->t - released->t, 3.0);
    EXPECT_NE(r.first("sound", "\"\u0421rack\""), nullptr) << r.dump();
    const auto* lose = r.first("menu", "\"Lose\"");
    ASSERT_NE(lose, nullptr) << r.dump();
    EXPECT_NEAR(lose->t - die->t, 2.0, 0.05);
    EXPECT_EQ(r.first("die", "\"enemy\""), nullptr);
}

}  // namespace
