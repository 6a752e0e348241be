/*
 * Follows placed explosives from the fuse to the bang and on to the blast that kills. The times
 * are read from trace events and compared with the constants of Mine and Dynamite, allowing for
 * the frame in which a moment is noticed. The bang and the deadly blast are separate steps: the
 * bang comes first and hurts nobody, then the blast opens briefly and the holder is destroyed. The
 * last test maps the reach of the blast cell by cell.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Dynamite.h"
#include "game/player/Mine.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

constexpr double kFrame = PlayerWorld::kFrame;
// Added to the frame length as the extra time allowed between the bang and the traced death.
constexpr double kStep = 0.02;

using ExplosivesTest = PlayerWorld;

TEST_F(ExplosivesTest, APlacedBombBangsAfterItsFuseOpensTheBlastATenthLaterAndGoesWithItsHolder) {
    level({"        ", "        ", "XXXXXXXX"});
    CharContr* near = characterInCell(2, 1);
    frames(3);
    const double placedAt = engine.time();
    GameObject* holder = place(TypeMine::JustBomb, 3, 1);
    // The raw pointer would dangle once the holder is destroyed. The Ref turns false instead,
    // which is how its end is detected below.
    engine::Ref<GameObject> held = holder;
    EXPECT_EQ(sounds(), std::vector<std::string>{"Fitil"}) << "the fuse sounds at once";

    ASSERT_TRUE(runUntil([&] { return !bangs().empty(); }, 120));
    const Event bang = bangs()[0];
    // The fuse is checked once a frame, so the bang may come up to one frame late but not early;
    // 1e-6 absorbs the rounding of summed frame times.
    EXPECT_GE(bang.t - placedAt, Mine::kDefaultFuse - 1e-6);
    EXPECT_LT(bang.t - placedAt, Mine::kDefaultFuse + kFrame);
    EXPECT_EQ(bang.text("kind"), "JustBomb");
    EXPECT_EQ(bang.number("col"), 3);
    EXPECT_EQ(bang.number("row"), 1);
    EXPECT_TRUE(holder->find("Bomb/DetonateEffect")->getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(near->iDie) << "the bang itself hurts nobody";

    ASSERT_TRUE(runUntil([&] { return !events("die").empty(); }, 60));
    const double openedAfter = events("die")[0].t - bang.t;
    EXPECT_GE(openedAfter, Mine::kBangToBlast - 1e-6);
    EXPECT_LT(openedAfter, Mine::kBangToBlast + kFrame + kStep);
    frames(2);
    EXPECT_FALSE(held) << "the holder goes the frame after the open step";
    EXPECT_EQ(events("die").size(), 1u);
}

TEST_F(ExplosivesTest, DynamiteAlwaysBurnsOneAndAHalfSeconds) {
    // A dynamite whose template holds another fuse time.
    engine::Registry::addTemplate("OddDynamite", [] {
        GameObject* h = content::buildBombHolder("OddDynamite", TypeMine::JustDynamite, nullptr);
        // Five seconds is longer than the 200 frames (about 3.3 s) the test waits, so a dynamite
        // that kept this value would fail it.
        h->child(0)->getComponent<Dynamite>()->TimeForDetonate = 5.f;
        return h;
    });
    frames(1);
    const double placedAt = engine.time();
    engine::instantiate("OddDynamite", {2.f, 0.f, 0.f}, engine::identityRotation(), myMines);
    place(TypeMine::JustDynamite, 6, 0);
    // Both must go off in time, the one with the changed field and the ordinary one, which shows
    // that the field has no say in the fuse.
    ASSERT_TRUE(runUntil([&] { return bangs().size() == 2; }, 200));
    for (const Event& b : bangs()) {
        EXPECT_EQ(b.text("kind"), "JustDynamite");
        EXPECT_GE(b.t - placedAt, Dynamite::kFuse - 1e-6);
        EXPECT_LT(b.t - placedAt, Dynamite::kFuse + kFrame);
    }
}

TEST_F(ExplosivesTest, APausedGamePausesTheFuse) {
    frames(1);
    place(TypeMine::JustBomb, 2, 0);
    frames(30);
    // At time scale zero frames still run but game time stands still. The next 120 frames would be
    // two seconds for a fuse that counted frames or real time.
    engine.setTimeScale(0.f);
    frames(120);
    EXPECT_TRUE(bangs().empty());
    engine.setTimeScale(1.f);
    ASSERT_TRUE(runUntil([&] { return !bangs().empty(); }, 60));
}

TEST_F(ExplosivesTest, ABombInACellWaitsForItsCellThenBurnsItsOwnFuse) {
    GameObject* cellObject = cell(3, 0);
    GameObject* holder = build([&] { return content::buildBombHolder("Bomb", TypeMine::JustBomb, cellObject); });
    auto* bomb = holder->child(0)->getComponent<Mine>();
    EXPECT_FALSE(bomb->gameObject()->getComponent<engine::SphereCollider>()->enabled()) << "the blast starts closed";
    // Two seconds, the same limit within which a lit bomb is expected to bang below, so silence
    // here means the fuse was not lit.
    frames(120);
    EXPECT_TRUE(bangs().empty()) << "nothing until the cell goes";

    const double at = engine.time();
    // The test does by hand what frees a bomb from its cell: it lights the fuse, then takes the
    // holder out of the cell.
    bomb->Detonate();
    holder->setParent(nullptr);
    ASSERT_TRUE(runUntil([&] { return !bangs().empty(); }, 120));
    EXPECT_NEAR(bangs()[0].t - at, Mine::kDefaultFuse, kFrame);
}

// The blast reaches characters in the eight cells around the bomb and no farther. Every case
// stands in a region of its own, all bombs going off together.
TEST_F(ExplosivesTest, TheBlastReachesTheEightCellsAroundAndNoFarther) {
    struct Case {
        int dx, dy;  // the character's cell from the bomb's (rows count down)
        bool dies;
    };
    const Case cases[] = {
        {-1, 0, true}, {1, 0, true},  {-2, 0, false}, {2, 0, false},  {0, 1, true},
        {1, 1, true},  {2, 1, false}, {1, -1, true},  {0, -2, false}, {-1, -2, false},
    };
    constexpr int kBombRow = 2;
    constexpr int kFloorRow = 4;
    std::vector<CharContr*> players;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Regions start 20 columns apart with the bomb in the fourth column, so a blast cannot
        // touch a neighbour: case 2 has its floor at columns 40 to 46 and its bomb at 43.
        const int x0 = 20 * static_cast<int>(i);
        for (int c = x0; c < x0 + 7; ++c) cell(c, kFloorRow);
        const int px = x0 + 3 + cases[i].dx;
        const int py = kBombRow + cases[i].dy;
        // Characters in row 3 stand on the floor row itself. Higher ones get a block of their own:
        // for dy = 0 the character is in row 2 and the block in row 3.
        if (py + 1 < kFloorRow) cell(px, py + 1);  // something to stand on
        players.push_back(characterInCell(px, py));
    }
    frames(5);
    for (size_t i = 0; i < std::size(cases); ++i) place(TypeMine::JustBomb, 20 * static_cast<int>(i) + 3, kBombRow);
    // 80 frames, about 1.3 s, cover both the fuse and the opening of the blast.
    frames(80);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(players[i]->iDie, cases[i].dies) << "character at " << cases[i].dx << ", " << cases[i].dy;
    }
}

}  // namespace
}  // namespace player_test
