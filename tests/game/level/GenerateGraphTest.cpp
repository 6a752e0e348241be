/*
 * Steps the level grid's graph build one frame at a time and compares the edges made so far with
 * an expected list or with a whole graph built in one go. A test writes a level and calls Start,
 * and each Frames call then moves the build on: first the vertex step, then one row per frame for
 * the rows that have another row below. The graph, the rows and the running flag are static
 * members of LevelGenerator, so a test can change the rows between two frames and see which edges
 * follow.
 */
#include <gtest/gtest.h>

#include "../path/GraphSupport.h"
#include "LevelSceneSupport.h"
#include "game/path/GridGraph.h"

using graph_support::Edges;
using graph_support::Rows;
using level_scene::LevelSceneTest;
using Strings = std::vector<std::string>;

namespace {

struct GenerateGraphTest : LevelSceneTest {
    LevelGenerator* Grid() { return LevelGenerator::_LevelGenerator.get(); }
    // Dereferences MyGraph, which stays null until the vertex step of the first build has run, so
    // call it only after that.
    Strings Built() const { return Edges(*LevelGenerator::MyGraph); }
    // Reads the rows as they stand at the moment of the call, so after a test edits cubes the
    // expected edges follow the edit while the stepped graph may lag behind.
    static Strings Whole() {
        Graph g;
        BuildWholeGraph(g, LevelGenerator::cubes);
        return Edges(g);
    }
};

TEST_F(GenerateGraphTest, TheFirstBuildMakesTheVerticesThenTakesOneRowPerFrame) {
    WriteLevel(1, "X   X\nXD  X\nXDDDX\nXXXXX");
    Start(1);  // frame 1: cells placed, build started without raising the flag
    EXPECT_FALSE(LevelGenerator::MyGraph) << "the build first waits a frame for doomed cells";
    Frames(1);  // vertex step
    ASSERT_TRUE(LevelGenerator::MyGraph);
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 20u);
    EXPECT_TRUE(Built().empty());
    Frames(1);  // row 0
    // The cells (1, 0), (2, 0) and (3, 0) are all open, yet only the first two are joined: of the
    // three, only (1, 0) has dirt below it.
    EXPECT_EQ(Built(), (Strings{"0100>0200", "0200>0100"}));
    Frames(1);  // row 1
    EXPECT_EQ(Built(), (Strings{"0100>0200", "0200>0100", "0201>0301", "0301>0201"}));
    Frames(1);  // row 2, the last one with a row below it
    EXPECT_EQ(Built(), Whole());
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
}

TEST_F(GenerateGraphTest, ALaterBuildKeepsTheVerticesAndSetsTheConnectionsAgain) {
    WriteLevel(1, "X   X\nXDDDX\nXDDDX\nXXXXX");
    Start(1);
    // Four rows need one vertex step and three row steps, so the build that Start began is over
    // within these five frames.
    Frames(5);
    // Holding the pointer keeps this graph alive, so equality further down means the same object
    // and not a new one at a reused address.
    std::shared_ptr<Graph> graph = LevelGenerator::MyGraph;
    const GraphVertex* vertex = graph->Vertices()[7].get();
    const Strings before = Built();

    Grid()->StartGenerateGraph();  // unchanged rows: the same edge lists
    EXPECT_TRUE(LevelGenerator::NowIsGenerateGraph);
    Frames(4);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    EXPECT_EQ(LevelGenerator::MyGraph, graph);
    EXPECT_EQ(graph->Vertices()[7].get(), vertex);
    EXPECT_EQ(Built(), before);

    // Dug rows as destruction leaves them: ground gone under (2, 0), stairs standing below.
    LevelGenerator::cubes = graph_support::Rows({"X   X", "XD sX", "XDDsX", "XXXXX"});
    Grid()->StartGenerateGraph();
    Frames(2);  // vertex step, row 0
    EXPECT_EQ(Built(), (Strings{"0100>0200", "0200>0100"}));
    Frames(2);
    EXPECT_EQ(Built(), Whole());
}

TEST_F(GenerateGraphTest, ARowAlreadyBuiltKeepsItsConnectionsUntilTheNextBuild) {
    WriteLevel(1, "X   X\nXDDDX\nXDDDX\nXXXXX");
    Start(1);
    Frames(5);
    Grid()->StartGenerateGraph();
    Frames(2);                           // rows 0 done by this build
    LevelGenerator::cubes[1][2] = U' ';  // the ground under (2, 0) goes now
    Frames(2);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    EXPECT_NE(Built(), Whole()) << "row 0 still joins (2, 0) and (3, 0)";
    Grid()->StartGenerateGraph();
    Frames(4);
    EXPECT_EQ(Built(), Whole());
}

TEST_F(GenerateGraphTest, AGridOfOneRowEndsRightAfterTheVertexStep) {
    WriteLevel(1, "X  GX");
    Start(1);
    // With no row below row 0 there are no row steps, so the vertex step itself has to finish the
    // build and lower the flag.
    Frames(2);
    Grid()->StartGenerateGraph();
    Frames(1);
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 5u);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
    EXPECT_TRUE(Built().empty());
}

TEST(GenerateGraph, TheDiagnosticWritesTheListingToTheDebugLog) {
    std::vector<std::string> lines;
    int sink = engine::Debug::addSink([&](const std::string& l) { lines.push_back(l); });
    LevelGenerator::MyGraph = nullptr;
    LevelGenerator::TestShowMeGraph();  // no graph: an empty listing
    LevelGenerator::MyGraph = std::make_shared<Graph>();
    BuildWholeGraph(*LevelGenerator::MyGraph, Rows({"X  ", "XDD"}));
    LevelGenerator::TestShowMeGraph();
    // The graph is static and the sink writes to a local vector, so both are let go before the
    // test ends.
    LevelGenerator::MyGraph = nullptr;
    engine::Debug::removeSink(sink);
    EXPECT_EQ(lines, (Strings{"START TEST READ GRAPH", "COUNT VERTICLES: 0",
                              "START TEST READ GRAPH", "COUNT VERTICLES: 6", "////0000////",
                              "////0100////", "==>0200 (1)", "////0200////", "==>0100 (1)",
                              "////0001////", "////0101////", "////0201////"}));
}

}  // namespace
