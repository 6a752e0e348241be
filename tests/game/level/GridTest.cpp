/*
 * Pins down the conversions between world positions, grid cells and vertex names, and the reading
 * of a character from rows of unequal length. World y falls as the row number grows, so a
 * position's y is negated on the way to a row.
 */
#include <gtest/gtest.h>

#include "game/level/Grid.h"

namespace {

TEST(Grid, WorldPositionsRoundHalvesToEvenAndRowsCountDownwards) {
    struct Case {
        engine::Vec3 world;
        float yOffset;
        GridPos cell;
    };
    const Case cases[] = {
        {{3.f, -12.f, 0.f}, 0.f, {3, 12}},
        {{2.5f, -2.5f, 0.f}, 0.f, {2, 2}},   // halves go to the even integer
        {{3.5f, -3.5f, 0.f}, 0.f, {4, 4}},
        {{2.49f, -0.51f, 4.f}, 0.f, {2, 1}},  // depth does not count
        {{5.f, -4.3f, 0.f}, 0.3f, {5, 4}},    // an enemy reads its cell above its feet
        {{5.f, -4.9f, 0.f}, 0.3f, {5, 5}},
        {{-0.6f, 0.6f, 0.f}, 0.f, {-1, -1}},  // outside the grid stays outside
    };
    // With the offset, y -4.3 becomes -4.0 and gives row 4, while -4.9 becomes -4.6 and gives row
    // 5.
    for (const Case& c : cases) {
        EXPECT_EQ(GridPosOf(c.world, c.yOffset), c.cell) << c.world.x << "," << c.world.y;
    }
}

TEST(Grid, VertexNamesAreTwoDigitsEachAndReadBack) {
    EXPECT_EQ(VertexName(3, 12), "0312");
    EXPECT_EQ(VertexName(GridPos{0, 0}), "0000");
    EXPECT_EQ(VertexName(45, 7), "4507");
    // 98 is the highest index in a grid of 99 rows and columns, so two digits are enough.
    for (GridPos p : {GridPos{3, 12}, GridPos{0, 0}, GridPos{98, 98}, GridPos{10, 1}}) {
        EXPECT_EQ(GridPosOfVertex(VertexName(p)), p) << VertexName(p);
    }
}

TEST(Grid, CharacterReadsAreBoundsChecked) {
    const GridRows rows = {U"ABC", U"D", U""};
    EXPECT_EQ(GridCharAt(rows, 0, 0), U'A');
    EXPECT_EQ(GridCharAt(rows, GridPos{2, 0}), U'C');
    EXPECT_EQ(GridCharAt(rows, 0, 1), U'D');
    // (1, 1) lies inside the first row's width but past the end of "D", so the check has to use
    // the length of the row being read.
    for (GridPos outside : {GridPos{3, 0}, GridPos{1, 1}, GridPos{0, 2}, GridPos{0, 3}, GridPos{-1, 0},
                            GridPos{0, -1}}) {
        EXPECT_FALSE(GridCharAt(rows, outside)) << outside.x << "," << outside.y;
    }
    EXPECT_FALSE(GridCharAt(GridRows{}, 0, 0));
}

}  // namespace
