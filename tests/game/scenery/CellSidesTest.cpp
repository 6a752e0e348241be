// A cell's cube keeps exactly the side faces towards missing cells: as the level is placed, as
// cells are dug (from the moment the digging begins), for turned cells too, and all of them
// while the variants are switched off.

#include <gtest/gtest.h>

#include "ScenerySupport.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CubeControl.h"
#include "game/scenery/CellSides.h"

namespace {

using scenery_test::SceneryTest;

struct CellSidesTest : SceneryTest {
    // Row 0 is open air; dirt below with a cave at (4, 3), stone around.
    void Level() {
        WriteLevel(1,
                   "       \n"
                   "XDDDDDX\n"
                   "XDDDDDX\n"
                   "XDDD DX\n"
                   "XDDDDDX\n"
                   "XXXXXXX");
        Start(1);
        Frames(2);
    }
    // The sides the cube at (col, row) shows: the bits of CellSides::Side whose faces its mesh
    // has, read from the mesh's normals as the cube stands in the world.
    unsigned Shown(int col, int row) {
        CubeControl* cell = Cell(col, row);
        const auto* r = cell ? cell->gameObject()->getComponent<engine::MeshRenderer>() : nullptr;
        if (!r) return 0xFFu;
        const engine::Mesh& m = *r->mesh();
        const engine::Quat turn = cell->gameObject()->rotation();
        const engine::Vec3 way[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        unsigned shown = 0;
        for (uint32_t i : m.indices) {
            for (unsigned s = 0; s < 4; ++s) {
                if (glm::dot(turn * m.normals[i], way[s]) > 0.999f) shown |= 1u << s;
            }
        }
        return shown;
    }
    // What a cube at (col, row) should show, given the open positions (the cave, dug cells,
    // row 0 and everything outside the level).
    static unsigned Expected(int col, int row, const std::set<std::pair<int, int>>& open) {
        auto isOpen = [&](int c, int r) { return r < 1 || r > 5 || c < 0 || c > 6 || open.count({c, r}); };
        using S = CellSides::Side;
        return (isOpen(col - 1, row) ? S::Left : 0u) | (isOpen(col + 1, row) ? S::Right : 0u) |
               (isOpen(col, row - 1) ? S::Up : 0u) | (isOpen(col, row + 1) ? S::Down : 0u);
    }
    void ExpectAll(const std::set<std::pair<int, int>>& open, const char* when) {
        for (int row = 1; row <= 5; ++row) {
            for (int col = 0; col <= 6; ++col) {
                if (open.count({col, row})) continue;
                EXPECT_EQ(Shown(col, row), Expected(col, row, open)) << when << ": " << col << "," << row;
            }
        }
    }
};

TEST_F(CellSidesTest, ACubeShowsTheSidesTowardsMissingCellsAndDiggingOpensTheFourAround) {
    Level();
    std::set<std::pair<int, int>> open{{4, 3}};
    ExpectAll(open, "as placed");
    for (const std::pair<int, int>& dig : {std::pair{2, 2}, std::pair{2, 3}, std::pair{5, 4}}) {
        Cell(dig.first, dig.second)->TryDestroyMe(false);
        open.insert(dig);
        ExpectAll(open, "digging begun");
        Frames(2);
        ExpectAll(open, "dug");
    }
}

TEST_F(CellSidesTest, SwitchedOffEveryCubeShowsAllItsSides) {
    Level();
    CellSides::SetEnabled(false);
    for (int row = 1; row <= 5; ++row) {
        for (int col = 0; col <= 6; ++col) {
            if (col != 4 || row != 3) {
                EXPECT_EQ(Shown(col, row), 15u) << col << "," << row;
            }
        }
    }
    CellSides::SetEnabled(true);
    ExpectAll({{4, 3}}, "on again");
}

}  // namespace
