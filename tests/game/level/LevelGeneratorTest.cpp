/*
 * Runs the level scene from a level file to placed cells and follows what LevelGenerator leaves in
 * its static members: the rows, the graph and the load problem texts. Loading the scene runs the
 * creation steps, the first frame reads the file and places the cells, and the graph appears a
 * frame later. A file that cannot be played must leave no cells, rows or graph, only a message.
 * Since the static members outlive a scene, several tests load one level after another to see that
 * nothing is carried over.
 */
#include <gtest/gtest.h>

#include "LevelSceneSupport.h"
#include "engine/platform/AssetFiles.h"
#include "game/save/Stats.h"

using level_scene::LevelSceneTest;
using level_scene::SlowStream;
using Strings = std::vector<std::string>;

namespace {

using LevelGeneratorTest = LevelSceneTest;

TEST_F(LevelGeneratorTest, PlacesOneCellPerCodeAtItsGridPositionInTheFirstFrame) {
    // CR LF line ends, blanks before the first cell, a tab inside a row, an empty line and a
    // closing line feed.
    WriteLevel(7, "X    X\r\n  XDGX\r\n\r\nX\tD X\r\nXXXD\r\n");
    Start(7);
    EXPECT_EQ(Rows(), (Strings{"X    X", "XDGX", "", "X\tD X", "XXXD", ""}));
    // Only codes become objects, blanks and tabs do not: 2 + 4 + 0 + 3 + 4 = 13.
    EXPECT_EQ(CellCount(), 13u);
    EXPECT_EQ(Root("Grid")->getComponent<LevelGenerator>()->NameFile, "7.txt");
    EXPECT_EQ(LevelGenerator::_LevelGenerator.get(), Root("Grid")->getComponent<LevelGenerator>());

    // "D" in column 3 of the fifth line.
    CubeControl* d = Cell(3, 4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gameObject()->position(), engine::Vec3(3.f, -4.f, 0.f));
    EXPECT_EQ(d->TypeCube, CubeControl::Dirt_D);
    EXPECT_EQ(d->CubePos, (GridPos{3, 4}));
    EXPECT_EQ(Cell(2, 1)->TypeCube, CubeControl::Gold_G);
    EXPECT_FALSE(Cell(1, 3)) << "a tab is an empty cell";
    EXPECT_EQ(LevelController::GoldNeed, 1) << "cells start, and gold counts itself, at once";

    // The first build: the vertex step a frame later, then one row a frame, flag never raised.
    EXPECT_FALSE(LevelGenerator::MyGraph);
    Frames(1);
    ASSERT_TRUE(LevelGenerator::MyGraph);
    // The graph has a vertex for each character of a row, empty cells included, so it counts 19
    // where only 13 cells were placed. The two empty rows add none.
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 6u + 4u + 5u + 4u);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
}

TEST_F(LevelGeneratorTest, TheChosenCharacterIsOnBeforeAnythingStarts) {
    Stats::StatsRead();
    GD::IChangeChar = 2;
    Stats::StatsWrite();
    GD::IChangeChar = 0;  // the grid object reads it back from the save file
    WriteLevel(1, "X  X\nXGDX\nXXXX");
    engine::Preferences::shared().setInt("Level", 1);
    // No frame is run after the load, so the checks below see the state left by the creation steps
    // alone.
    engine.loadSceneNow(2);
    engine::GameObject* chars = Root("CharParent");
    EXPECT_FALSE(chars->child(0)->activeSelf());
    EXPECT_FALSE(chars->child(1)->activeSelf());
    EXPECT_TRUE(chars->child(2)->activeSelf());
    EXPECT_EQ(engine::findWithTag("Player"), chars->child(2));
}

TEST_F(LevelGeneratorTest, WithoutALevelPreferenceLevelZeroIsRead) {
    engine::Preferences::shared().deleteKey("Level");
    WriteLevel(0, "X X\nXGX");
    engine.loadSceneNow(2);
    Frames(1);
    EXPECT_EQ(Root("Grid")->getComponent<LevelGenerator>()->NameFile, "0.txt");
    EXPECT_EQ(CellCount(), 5u);
}

TEST_F(LevelGeneratorTest, NoGraphOfAnEarlierLevelSurvivesIntoTheNextLevelsBuild) {
    WriteLevel(1, "X   X\nXGDDX\nXXXXX");
    WriteLevel(2, "X  X\nXGDX\nXDDX\nXXXX");
    Start(1);
    Frames(5);
    // Keeping the old graph alive stops the new one from being given the same address, which would
    // make the comparison below fail by chance.
    std::shared_ptr<Graph> first = LevelGenerator::MyGraph;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Vertices().size(), 15u);
    Start(2);
    EXPECT_FALSE(LevelGenerator::MyGraph) << "discarded when the new level's rows are read";
    Frames(1);
    ASSERT_TRUE(LevelGenerator::MyGraph);
    EXPECT_NE(LevelGenerator::MyGraph, first);
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 16u);
}

// Level numbers run from 11 upwards, one per case, so no case finds a file left by the one before.
TEST_F(LevelGeneratorTest, AFileTheGameCannotPlayLeavesTheLevelEmptyAndSaysWhy) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        std::string says;                 // after the file's path
        bool folder = false;              // a folder stands under the file's name
    };
    std::string tooLong;
    for (int i = 0; i < 100; ++i) tooLong += "X\n";
    const Case cases[] = {
        {"a missing file", std::nullopt, ":1:1: cannot read the level file: no such file"},
        {"a folder under the file's name", std::nullopt, ":1:1: cannot read the level file: it is a folder, not a file", true},
        {"a character that names no cell", "X  X\nXGQX\nXXXX", ":2:3: unknown cell code 'Q'"},
        {"lowercase stairs are no level code", "X  X\nXGsX", ":2:3: unknown cell code 's'"},
        {"more than 99 rows", tooLong + "X", ":100:1: more than 99 rows"},
        {"more than 99 columns", std::string(100, 'X'), ":1:100: more than 99 cells in the row"},
        {"not UTF-8", "X  X\nXG\xE9X", ":2:3: not UTF-8 text (bad byte 0xE9)"},
    };
    int level = 10;
    for (const Case& c : cases) {
        ++level;
        if (c.text) WriteLevel(level, *c.text);
        if (c.folder) std::filesystem::create_directories(root / "assets" / (std::to_string(level) + ".txt"));
        // The log is emptied for each case, so the count below covers this load only: the message
        // must appear once, not once per frame.
        log.clear();
        Start(level);
        // A good level of this size would have its cells and graph by now, so finding neither
        // means that nothing was built at all.
        Frames(5);
        const std::string path =
            engine::Paths::join(engine::Paths::assetDir(), std::to_string(level) + ".txt");
        EXPECT_EQ(CellCount(), 0u) << c.what;
        EXPECT_TRUE(LevelGenerator::cubes.empty()) << c.what;
        EXPECT_FALSE(LevelGenerator::MyGraph) << c.what;
        EXPECT_EQ(LevelGenerator::LoadProblem, path + c.says) << c.what;
        // The screen names the file inside the level folder only.
        EXPECT_EQ(LevelGenerator::LoadProblemOnScreen, std::to_string(level) + ".txt" + c.says) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), path + c.says), 1) << c.what;
    }
    // A good level after a bad one plays as usual.
    WriteLevel(30, "X  X\nXGDX\nXXXX");
    Start(30);
    EXPECT_EQ(CellCount(), 10u);
    EXPECT_EQ(LevelGenerator::LoadProblem, "");
    EXPECT_EQ(LevelGenerator::LoadProblemOnScreen, "");
}

TEST_F(LevelGeneratorTest, AStreamOnlyFolderIsReadAsynchronously) {
    auto stream = std::make_unique<SlowStream>();
    // Ownership moves to AssetFiles two lines down. The raw pointer is kept to steer the read and
    // is valid only until the source is replaced at the end.
    SlowStream* s = stream.get();
    s->bytes = "X  X\nXGDX\nXXXX";
    engine::AssetFiles::setSource(std::move(stream));
    Start(4);
    Frames(3);
    EXPECT_EQ(CellCount(), 0u) << "the frame loop goes on while the read is under way";
    // Complete() writes through `pending`, which stays null until the scene has asked for the
    // file, so the test must stop here if no read was started.
    ASSERT_TRUE(s->pending);
    s->Complete();
    // One frame is enough to notice the finished read, parse the text and place all cells: 2 + 4 +
    // 4 = 10.
    Frames(1);
    EXPECT_EQ(CellCount(), 10u);
    engine::AssetFiles::setSource(nullptr);
}

}  // namespace
