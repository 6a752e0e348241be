// The background pieces fitted to the level's rows: the strips at the grid's edges, the floor
// under its last row, the tree holders' trees, and a later level fitted to its own rows.

#include <gtest/gtest.h>

#include "ScenerySupport.h"
#include "engine/platform/AssetFiles.h"
#include "game/scenery/FonControl.h"

namespace {

using engine::Vec3;
using level_scene::SlowStream;
using scenery_test::SceneryTest;

// A level of `width` columns in `lines` lines, ending with a line feed.
std::string Level(int width, int lines) {
    std::string text = "X" + std::string(width - 2, ' ') + "X\n";
    for (int r = 1; r < lines - 1; ++r) text += "X" + std::string(width - 2, 'D') + "X\n";
    return text + std::string(width, 'X') + "\n";
}

void ExpectAt(engine::GameObject* o, const Vec3& p, const char* what) {
    ASSERT_NE(o, nullptr) << what;
    const Vec3 at = o->position();
    EXPECT_NEAR(at.x, p.x, 1e-5f) << what;
    EXPECT_NEAR(at.y, p.y, 1e-5f) << what;
    EXPECT_NEAR(at.z, p.z, 1e-5f) << what;
}

TEST_F(SceneryTest, TheStripsStandAtTheGridsEdgesAndTheFloorUnderItsLastRow) {
    // 20 characters in row 0; 12 lines and a closing line feed: 13 rows.
    WriteLevel(1, Level(20, 12));
    Start(1);
    ASSERT_EQ(LevelGenerator::cubes.size(), 13u);
    EXPECT_TRUE(FonControl::StartGenerateFon);
    ExpectAt(Piece("Left"), {-14.5f, -1.5f, -0.5f}, "left strip");
    ExpectAt(Piece("Right"), {19.5f, -1.5f, -0.47f}, "right strip");
    ExpectAt(Piece("Down"), {-0.5f, -12.5f, -0.5f}, "floor");
}

TEST_F(SceneryTest, ASecondLevelOfAnotherSizeFitsItsOwnRowsEvenWhenItsFileArrivesLate) {
    auto stream = std::make_unique<SlowStream>();
    SlowStream* s = stream.get();
    engine::AssetFiles::setSource(std::move(stream));
    s->bytes = Level(20, 12);
    Start(1);
    s->Complete();
    Frames(2);
    ExpectAt(Piece("Right"), {19.5f, -1.5f, -0.47f}, "first level's right strip");
    ExpectAt(Piece("Down"), {-0.5f, -12.5f, -0.5f}, "first level's floor");

    // The next level is 9 wide and 7 rows deep; while its file is on its way the first level's
    // rows are still the grid rows, and the pieces must not take them for this level's.
    s->bytes = Level(9, 6);
    Start(2);
    EXPECT_FALSE(FonControl::StartGenerateFon);
    const Vec3 rightBefore = Piece("Right")->position(), downBefore = Piece("Down")->position();
    Frames(3);
    for (const Vec3& p : {rightBefore, Piece("Right")->position()}) EXPECT_NE(p.x, 19.5f) << "not the first level's width";
    for (const Vec3& p : {downBefore, Piece("Down")->position()}) EXPECT_NE(p.y, -12.5f) << "not the first level's depth";
    EXPECT_EQ(Piece("Right")->position(), rightBefore) << "waits for its own rows";
    s->Complete();
    Frames(2);
    ASSERT_EQ(LevelGenerator::cubes.size(), 7u);
    ExpectAt(Piece("Right"), {8.5f, -1.5f, -0.47f}, "second level's right strip");
    ExpectAt(Piece("Down"), {-0.5f, -6.5f, -0.5f}, "second level's floor");
    engine::AssetFiles::setSource(nullptr);
}

TEST_F(SceneryTest, AboutOneTreeHolderInFiveShowsItsTreeAtASizeFrom03To1WithWinterLeavesFromLevel16) {
    WriteLevel(3, Level(12, 6));
    WriteLevel(16, Level(12, 6));
    int holders = 0, shown = 0;
    for (int run = 0; run < 16; ++run) {
        const int level = run % 2 ? 16 : 3;
        Start(level);
        for (engine::GameObject* holder : TreeHolders()) {
            ++holders;
            engine::GameObject* tree = holder->child(0);
            if (!tree->activeSelf()) continue;
            ++shown;
            const Vec3 s = tree->localScale();
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.y, s.z);
            EXPECT_GE(s.x, 0.3f);
            EXPECT_LE(s.x, 1.f);
            EXPECT_EQ(Names(tree->child(0)),
                      std::vector<std::string>{level == 16 ? "Materials/Winter/ListWinter" : "Materials/Leaves"})
                << "level " << level;
        }
    }
    ASSERT_GT(holders, 600);
    // Binomial with p = 0.2: within four standard deviations of a fifth.
    const double p = 0.2, sd = std::sqrt(holders * p * (1 - p));
    EXPECT_NEAR(shown, holders * p, 4 * sd) << shown << " of " << holders;
}

}  // namespace
