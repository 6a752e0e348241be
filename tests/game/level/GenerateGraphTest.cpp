#include <gtest/gtest.h>

#include <functional>

#include "../path/GraphSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/path/GridGraph.h"

using graph_support::Edges;
using graph_support::Rows;
using Strings = std::vector<std::string>;

namespace {

struct GenerateGraphTest : ::testing::Test {
    void SetUp() override {
        LevelGenerator::MyGraph = nullptr;
        LevelGenerator::NowIsGenerateGraph = false;
        CubeControl::WaitForDestroy.clear();
        grid = engine::GameObject::create("Grid")->addComponent<LevelGenerator>();
    }
    void TearDown() override {
        LevelGenerator::MyGraph = nullptr;
        LevelGenerator::cubes.clear();
    }
    void Frame() { engine.runFrame(1.0 / 60.0); }
    size_t EdgeCount() {
        return LevelGenerator::MyGraph ? Edges(*LevelGenerator::MyGraph).size() : 0;
    }

    engine::Engine engine;
    LevelGenerator* grid = nullptr;
};

TEST_F(GenerateGraphTest, OneRowPerFrameAfterTheVertexStep) {
    LevelGenerator::cubes = Rows({"X   X", "X s X", "XDsDX", "XXXXX"});
    grid->StartGenerateGraph();
    EXPECT_TRUE(LevelGenerator::NowIsGenerateGraph);
    EXPECT_FALSE(LevelGenerator::MyGraph) << "the build first waits a frame for doomed cells";

    Frame();  // vertex step
    ASSERT_TRUE(LevelGenerator::MyGraph);
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 20u);
    EXPECT_EQ(EdgeCount(), 0u);

    Frame();  // row 0
    EXPECT_EQ(Edges(*LevelGenerator::MyGraph), (Strings{"0200>0300", "0300>0200"}));
    Frame();  // row 1
    EXPECT_EQ(EdgeCount(), 8u);
    EXPECT_TRUE(LevelGenerator::NowIsGenerateGraph);
    Frame();  // row 2, the last row that has a row below it
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);

    Graph whole;
    BuildWholeGraph(whole, LevelGenerator::cubes);
    EXPECT_EQ(Edges(*LevelGenerator::MyGraph), Edges(whole));
}

TEST_F(GenerateGraphTest, ALaterBuildKeepsTheVerticesAndOnlyResetsConnections) {
    LevelGenerator::cubes = Rows({"X   X", "XDDDX", "XXXXX"});
    grid->StartGenerateGraph();
    for (int i = 0; i < 4; ++i) Frame();
    std::shared_ptr<Graph> first = LevelGenerator::MyGraph;
    Strings before = Edges(*first);
    const GraphVertex* v = first->Vertices()[3].get();

    grid->StartGenerateGraph();  // unchanged grid: nothing changes
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(LevelGenerator::MyGraph, first);
    EXPECT_EQ(first->Vertices()[3].get(), v);
    EXPECT_EQ(Edges(*first), before);

    LevelGenerator::cubes[1][2] = U' ';  // dug under (2, 0)
    grid->StartGenerateGraph();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Edges(*first), (Strings{"0100>0200", "0200>0100"}));
}

TEST_F(GenerateGraphTest, ABuildWaitsUntilEveryDoomedCellIsGone) {
    LevelGenerator::cubes = Rows({"X  X", "XDDX"});
    auto* doomed = engine::GameObject::create("Cell")->addComponent<CubeControl>();
    CubeControl::WaitForDestroy.push_back(doomed);
    grid->StartGenerateGraph();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(LevelGenerator::MyGraph);
    EXPECT_FALSE(LevelGenerator::AllCubesDestroed());
    engine::destroy(doomed->gameObject());
    Frame();  // the cell goes at the end of this frame
    EXPECT_FALSE(LevelGenerator::MyGraph);
    Frame();
    EXPECT_TRUE(LevelGenerator::MyGraph);
}

TEST_F(GenerateGraphTest, AGridOfOneRowEndsRightAfterTheVertexStep) {
    LevelGenerator::cubes = Rows({"X  X"});
    grid->StartGenerateGraph();
    Frame();
    EXPECT_EQ(LevelGenerator::MyGraph->Vertices().size(), 4u);
    EXPECT_FALSE(LevelGenerator::NowIsGenerateGraph);
}

TEST_F(GenerateGraphTest, TheDiagnosticWritesTheListingToTheDebugLog) {
    std::vector<std::string> lines;
    int sink = engine::Debug::addSink([&](const std::string& l) { lines.push_back(l); });
    LevelGenerator::TestShowMeGraph();  // no graph yet: an empty listing
    LevelGenerator::MyGraph = std::make_shared<Graph>();
    BuildWholeGraph(*LevelGenerator::MyGraph, Rows({"X  ", "XDD"}));
    LevelGenerator::TestShowMeGraph();
    engine::Debug::removeSink(sink);
    EXPECT_EQ(lines, (Strings{"START TEST READ GRAPH", "COUNT VERTICLES: 0",
                              "START TEST READ GRAPH", "COUNT VERTICLES: 6", "////0000////",
                              "////0100////", "==>0200 (1)", "////0200////", "==>0100 (1)",
                              "////0001////", "////0101////", "////0201////"}));
}

}  // namespace
