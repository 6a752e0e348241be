/*
 * Sets off mines and digs in levels laid out from rows of text, then reads the outcome from
 * recorded events and from the grid rows. A test lays the cells, places a mine or a character, and
 * lets frames pass so that fuses and blasts can play out; only then do cellsGone, bangs and sounds
 * have something to report. Positions are given column first, whereas LevelGenerator::cubes is
 * indexed by row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/player/Mine.h"
#include "tests/game/player/PlayerWorld.h"

// Digging and blasts against the level's own cells.
namespace player_test {
namespace {

constexpr double kFrame = PlayerWorld::kFrame;

struct CellBlastTest : PlayerWorld {
    bool gone(int c, int r) const {
        const auto all = cellsGone();
        // Events name a cell as "column,row", so cell (2, 0) is looked up as "2,0".
        return std::find(all.begin(), all.end(), std::to_string(c) + "," + std::to_string(r)) != all.end();
    }
};

TEST_F(CellBlastTest, ABlastTakesTheEightCellsAroundAndNoFarther) {
    cells({"DDDDD", "DDDDD", "DD DD", "DDDDD", "DDDDD"});
    frames(1);
    place(TypeMine::JustBomb, 2, 2);
    frames(80);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (c == 2 && r == 2) continue;
            // The larger of the two offsets makes corners count as neighbours: (1, 1) is at
            // distance 1 and goes, (0, 2) is at distance 2 and stays.
            const bool ring = std::max(std::abs(c - 2), std::abs(r - 2)) == 1;
            EXPECT_EQ(gone(c, r), ring) << c << ", " << r;
        }
    }
    EXPECT_EQ(LevelGenerator::cubes[1], U"D   D") << "the grid rows follow";
}

TEST_F(CellBlastTest, DynamiteBreaksCrackedStoneWhereABombDoesNotAndStoneStays) {
    // The bomb in row 1 reaches rows 0 to 2 and the dynamite in row 4 reaches rows 3 to 5, so each
    // stone row is touched by one of them only.
    cells({"ZXZ", "   ", "   ", "   ", "   ", "ZXZ"});
    frames(1);
    place(TypeMine::JustBomb, 1, 1);
    place(TypeMine::JustDynamite, 1, 4);
    frames(120);
    EXPECT_FALSE(gone(0, 0));
    EXPECT_FALSE(gone(2, 0)) << "a bomb leaves cracked stone";
    EXPECT_TRUE(gone(0, 5));
    EXPECT_TRUE(gone(2, 5)) << "dynamite breaks it";
    EXPECT_FALSE(gone(1, 0));
    EXPECT_FALSE(gone(1, 5)) << "stone never goes";
}

TEST_F(CellBlastTest, AChainOfBombCellsGoesOffOneAfterAnother) {
    cells({"  MMMM"});
    frames(1);
    place(TypeMine::JustBomb, 1, 0);
    // One placed bomb and four bomb cells make five bangs, at columns 1 to 5.
    ASSERT_TRUE(runUntil([&] { return bangs().size() == 5; }, 600));
    // The last bang still has its blast to come, and myMines has to be empty afterwards.
    frames(40);
    const auto b = bangs();
    for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].number("col"), 1 + static_cast<int64_t>(i));
    for (size_t i = 1; i < b.size(); ++i) {
        // Each cell goes in the open step of the bomb before it; its own bomb then burns a
        // whole fuse.
        const double gap = b[i].t - b[i - 1].t;
        // The small slack absorbs rounding; the upper bound allows three frames because the steps
        // fall on whole frames.
        EXPECT_GT(gap, Mine::kDefaultFuse + Mine::kBangToBlast - 1e-6) << i;
        EXPECT_LT(gap, Mine::kDefaultFuse + Mine::kBangToBlast + 3 * kFrame) << i;
    }
    EXPECT_EQ(cellsGone(), (std::vector<std::string>{"2,0", "3,0", "4,0", "5,0"}));
    EXPECT_EQ(myMines->childCount(), 0u);
}

TEST_F(CellBlastTest, EveryBombCellSetsOffWhatItHoldsWhenItGoes) {
    cells({"M   C   Y"});
    frames(1);
    const double at = engine.time();
    for (int c : {0, 4, 8}) {
        // The cell objects are found by their one-letter names, which works here because each
        // letter occurs once in the level.
        GameObject* cellObject = engine.findByPath(std::string(1, "M   C   Y"[c]));
        ASSERT_TRUE(cellObject);
        cellObject->getComponent<CubeControl>()->TryDestroyMe(false);
    }
    ASSERT_TRUE(runUntil([&] { return bangs().size() == 3; }, 200));
    struct Expect {
        const char* cell;
        const char* kind;
        double fuse;
    };
    const Expect expected[] = {{"0,0", "JustBomb", Mine::kDefaultFuse},
                               {"4,0", "JustBomb", Mine::kDefaultFuse},
                               {"8,0", "JustDynamite", 1.5}};
    for (const Expect& e : expected) {
        // The bangs are matched by cell because the fuses differ. Without this flag a cell that
        // never went off would pass unnoticed.
        bool seen = false;
        for (const Event& b : bangs()) {
            if (std::to_string(b.number("col")) + "," + std::to_string(b.number("row")) != e.cell) continue;
            seen = true;
            EXPECT_EQ(b.text("kind"), e.kind) << e.cell;
            EXPECT_NEAR(b.t - at, e.fuse, kFrame) << e.cell;
        }
        EXPECT_TRUE(seen) << e.cell;
    }
}

TEST_F(CellBlastTest, ABlastFreesAPickupWithoutTakingItAndThePlayerCollectsIt) {
    cells({"X J   ", "XXXXXX"});
    CharContr* c = characterInCell(5, 0);  // two cells from the bomb: out of reach
    frames(2);
    place(TypeMine::JustBomb, 3, 0);
    frames(80);
    EXPECT_FALSE(c->iDie);
    EXPECT_TRUE(gone(2, 0));
    GameObject* pickup = engine::Engine::get().findByPath("JustBombWeapon");
    ASSERT_TRUE(pickup) << "the pickup stays where its cell was";
    // The character walks left from column 5 towards the freed pickup at column 2.
    engine::Input::setAxis("Horizontal", -1.f);
    ASSERT_TRUE(runUntil([&] { return !c->listMyBombs.empty(); }, 120));
    EXPECT_EQ(c->listMyBombs[0].type, TypeMine::JustBomb);
    frames(1);
    EXPECT_FALSE(engine::Engine::get().findByPath("JustBombWeapon")) << "taken";
}

TEST_F(CellBlastTest, TheDigTakesTheCellAheadInItsOwnRow) {
    cells({"X D X", "XXXXX"});
    CharContr* c = characterInCell(1, 0);
    frames(3);
    c->Kopai();
    frames(2);
    EXPECT_EQ(cellsGone(), std::vector<std::string>{"2,0"});
    EXPECT_EQ(LevelGenerator::cubes[0], U"X   X");

    // Facing the stone on the left: the swing sounds, nothing goes.
    c->gameObject()->lookAlong({-1, 0, 0});
    // Clearing the trace forgets the first dig, so an empty cellsGone below means that this swing
    // removed nothing.
    trace.clear();
    c->Kopai();
    frames(2);
    EXPECT_TRUE(cellsGone().empty());
    ASSERT_FALSE(sounds().empty());
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(sounds()[0].rfind("Vzmax", 0), 0u);
    // Into the open: nothing to hit.
    c->gameObject()->lookAlong({1, 0, 0});
    // The first dig already opened column 2, so this swing finds no cell next to the character.
    c->Kopai();
    frames(2);
    EXPECT_TRUE(cellsGone().empty());
}

}  // namespace
}  // namespace player_test
