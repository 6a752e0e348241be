// The player's side of a level through the headless driver, on the level scene as the game
// builds it, playing tests/fixtures/levels/player/1.txt:
//
//     X      J  X        the player starts in (1, 0); a bomb pickup hides in (7, 0)
//     XDDDDDDDDDX
//     XDDDDDDDDDX
//     XXXXXXXXXXX

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceReader.h"

namespace {

using scenario::Event;
using scenario::Played;

const std::string kLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/player";

Played level(const std::string& name, const std::string& script) {
    return scenario::play(name, script, {"--level", "1", "--assets", kLevels});
}

std::string cell(const Event& e) { return e.field("col") + "," + e.field("row"); }

// Walk right to the hidden pickup, dig it free, take it, put the bomb down beside the next
// cell and walk back out of reach.
const std::string kDigAndBomb =
    "0.20 axis Horizontal 1\n"
    "3.20 axis Horizontal 0\n"
    "3.30 click Canvas/PlayButtoms/Kopai\n"
    "3.80 axis Horizontal 1\n"
    "4.40 axis Horizontal 0\n"
    "4.60 click Canvas/PlayButtoms/BombButton\n";

TEST(PlayerScenario, WalkDigPickUpPlaceAndWalkAwayBlowsTheCellsAroundTheBomb) {
    Played r = level("player-bomb", kDigAndBomb + "5.10 axis Horizontal -1\n8.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();

    // The dig: the pickup's cell goes some 0.2 s after the click (at 60 frames a second).
    const auto cells = r.all("cell");
    ASSERT_FALSE(cells.empty()) << r.dump();
    EXPECT_EQ(cell(cells[0]), "7,0");
    EXPECT_EQ(cells[0].field("kind"), "\"J\"");
    const long click = static_cast<long>(3.30 * 60);
    EXPECT_GE(cells[0].frame, click + 12);
    EXPECT_LE(cells[0].frame, click + 16);
    ASSERT_NE(r.first("player", {{"col", 7}}), nullptr) << "the player walked into the freed pickup";

    const auto placed = r.all("bomb", {{"what", "placed"}});
    ASSERT_EQ(placed.size(), 1u) << r.dump();
    EXPECT_TRUE(placed[0].has({{"kind", "JustBomb"}}));
    const auto bang = r.all("bomb", {{"what", "bang"}});
    ASSERT_EQ(bang.size(), 1u);
    EXPECT_EQ(cell(bang[0]), cell(placed[0]));
    EXPECT_NEAR(bang[0].t - placed[0].t, 0.9, 1.0 / 60 + 1e-6) << "the fuse";

    // The blast: the dirt cells around the bomb go in the frame after the open physics step,
    // a tenth of a second after the bang; stone stays.
    std::vector<std::string> blasted;
    for (const Event& c : cells) {
        if (c.frame <= bang[0].frame) continue;
        blasted.push_back(cell(c));
        EXPECT_GE(c.frame, bang[0].frame + 6);
        EXPECT_LE(c.frame, bang[0].frame + 8);
        EXPECT_EQ(c.field("kind"), "\"D\"");
    }
    EXPECT_EQ(blasted, (std::vector<std::string>{"7,1", "8,1", "9,1"}));
    EXPECT_EQ(r.first("die"), nullptr) << "the player got away";
    EXPECT_EQ(r.first("menu", {{"state", "Lose"}}), nullptr);
}

TEST(PlayerScenario, StandingStillBesideTheBombEndsInADeathAndTheLossMenu) {
    Played r = level("player-stays", kDigAndBomb + "9.00 quit\n");
    ASSERT_EQ(r.status, 0) << r.dump();
    const auto* bang = r.first("bomb", {{"what", "bang"}});
    ASSERT_NE(bang, nullptr) << r.dump();
    const auto deaths = r.all("die");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(deaths[0].has({{"who", "player"}}));
    EXPECT_GE(deaths[0].frame, bang->frame + 6);
    EXPECT_LE(deaths[0].frame, bang->frame + 8);
    const auto* lose = r.first("menu", {{"state", "Lose"}});
    ASSERT_NE(lose, nullptr) << r.dump();
    EXPECT_NEAR(lose->t - deaths[0].t, 2.0, 1.0 / 60 + 0.02) << "two seconds of game time later";
}

}  // namespace
