// A backdrop tile is drawn exactly while one of the nine cells around and in front of it is
// missing: after the level is placed, as cells are dug, and when the cover is switched off.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ScenerySupport.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/BGviev.h"
#include "game/scenery/BackdropCover.h"

namespace {

using scenery_test::SceneryTest;

constexpr std::pair<int, int> kCave{6, 3};

struct BackdropCoverTest : SceneryTest {
    // Row 0 is open air; a block of dirt below, a blank (a cave) at (6, 3), stone around.
    void Level() {
        WriteLevel(1,
                   "         \n"
                   "XDDDDDDDX\n"
                   "XDDDDDDDX\n"
                   "XDDDDD DX\n"
                   "XDDDDDDDX\n"
                   "XDDDDDDDX\n"
                   "XXXXXXXXX");
        Start(1);
        Frames(2);
    }
    // The backdrop tiles whose renderer is on, by grid position: those of standing cells and
    // the tiles filling blanks.
    std::set<std::pair<int, int>> Drawn() {
        std::set<std::pair<int, int>> out;
        std::vector<engine::GameObject*> open;
        engine::Scene& scene = engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) open.push_back(scene.root(i));
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
            if (!o->getComponent<BGviev>() || o->destroyPending()) continue;
            auto* r = o->getComponent<engine::MeshRenderer>();
            const GridPos at = GridPosOf(o->position());
            if (r && r->enabled()) out.insert({at.x, at.y});
        }
        return out;
    }
    // Every position of the block whose 3 x 3 neighbourhood misses a cell, given the cells
    // that are gone (the cave and dug ones), within columns 0..8 and rows 1..6; the cave has
    // no tile in this scene (its background is not generated).
    static std::set<std::pair<int, int>> Expected(std::set<std::pair<int, int>> gone) {
        gone.insert(kCave);
        std::set<std::pair<int, int>> out;
        for (int r = 1; r <= 6; ++r) {
            for (int c = 0; c <= 8; ++c) {
                bool open = false;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int cc = c + dc, rr = r + dr;
                        const bool outside = cc < 0 || cc > 8 || rr < 1 || rr > 6;
                        open = open || outside || gone.count({cc, rr});
                    }
                }
                if (open) out.insert({c, r});
            }
        }
        out.erase(kCave);
        return out;
    }
};

TEST_F(BackdropCoverTest, OnlyTilesWithAMissingNeighbourAreDrawnAndDiggingUncoversTheRingAround) {
    Level();
    std::set<std::pair<int, int>> gone;
    EXPECT_EQ(Drawn(), Expected(gone)) << "as placed";
    EXPECT_TRUE(BackdropCover::Covered({3, 3}));
    EXPECT_FALSE(BackdropCover::Covered({5, 2})) << "beside the cave";

    for (const std::pair<int, int>& dig : {std::pair{2, 4}, std::pair{3, 5}, std::pair{4, 2}}) {
        Cell(dig.first, dig.second)->TryDestroyMe(false);
        gone.insert(dig);
        // The tiles change as the digging begins, before the cell's object goes.
        EXPECT_EQ(Drawn(), Expected(gone)) << "dug " << dig.first << "," << dig.second;
        Frames(2);
        EXPECT_EQ(Drawn(), Expected(gone)) << "dug " << dig.first << "," << dig.second << ", gone";
    }
}

TEST_F(BackdropCoverTest, SwitchedOffEveryTileIsDrawnAndSwitchedOnTheCoveredOnesGoAgain) {
    Level();
    const auto covered = Drawn();
    BackdropCover::SetEnabled(false);
    EXPECT_EQ(Drawn().size(), 9u * 6u - 1u) << "every cell's tile";
    BackdropCover::SetEnabled(true);
    EXPECT_EQ(Drawn(), covered);
}

TEST_F(BackdropCoverTest, ANewLevelStartsFromItsOwnCellsOnly) {
    Level();
    Cell(3, 3)->TryDestroyMe(false);
    Frames(2);
    // The same level again: its bookkeeping must not keep the old scene's hole or cells.
    Start(1);
    Frames(2);
    EXPECT_EQ(Drawn(), Expected({}));
    EXPECT_TRUE(BackdropCover::Covered({3, 3}));
}

}  // namespace
