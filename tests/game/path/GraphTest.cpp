/*
 * Pins down the graph container and the rules that turn a text grid into connections. The
 * GraphLookups tests run once with the Index look-up and once with Scan, and both must give the
 * same answers. The GridGraph tests build graphs from rows of text and mostly compare the full
 * listing from Edges, in which vertices appear in the order they were added and edges in the order
 * they are stored, so order matters as much as content. A connection made through Graph::AddEdge
 * is stored at both ends and therefore shows up twice.
 */
#include <gtest/gtest.h>

#include "GraphSupport.h"
#include "game/path/Graph.h"
#include "game/path/GridGraph.h"

using graph_support::Edges;
using graph_support::Rows;
using Strings = std::vector<std::string>;

namespace {

class GraphLookups : public ::testing::TestWithParam<Graph::Lookup> {};

TEST_P(GraphLookups, AddEdgeSetsOneConnectionBothWaysAndIsIdempotent) {
    Graph g(GetParam());
    for (const char* n : {"0001", "0101", "0201"}) g.AddVertex(n);

    struct Step {
        const char* a;
        const char* b;
        int32_t weight;
        Strings edges;
    };
    // The steps run on one graph, so each list is the state after all steps so far. Here only a
    // weight of 1 makes a connection: after the removal, a weight of 2 does not bring it back.
    const Step steps[] = {
        {"0001", "0101", 1, {"0001>0101", "0101>0001"}},
        {"0001", "0101", 1, {"0001>0101", "0101>0001"}},   // again: nothing new
        {"0101", "0001", 1, {"0001>0101", "0101>0001"}},   // other order: same
        {"0101", "0201", 0, {"0001>0101", "0101>0001"}},   // 0 changes nothing
        {"0101", "0201", -5, {"0001>0101", "0101>0001"}},  // nor below
        {"0101", "0201", 1, {"0001>0101", "0101>0001", "0101>0201", "0201>0101"}},
        {"0001", "0101", 10000, {"0101>0201", "0201>0101"}},  // removed both ways
        {"0001", "0101", 2, {"0101>0201", "0201>0101"}},      // nothing to remove
        {"0001", "9999", 1, {"0101>0201", "0201>0101"}},      // unknown name
        {"9999", "0201", 10000, {"0101>0201", "0201>0101"}},
    };
    for (const Step& s : steps) {
        g.AddEdge(s.a, s.b, s.weight);
        EXPECT_EQ(Edges(g), s.edges) << s.a << " " << s.b << " " << s.weight;
    }
}

TEST_P(GraphLookups, FindVertexGivesTheFirstOfDuplicateNames) {
    Graph g(GetParam());
    GraphVertex* first = g.AddVertex("0000");
    g.AddVertex("0100");
    GraphVertex* second = g.AddVertex("0000");
    EXPECT_EQ(g.FindVertex("0000"), first);
    EXPECT_NE(g.FindVertex("0000"), second);
    EXPECT_EQ(g.FindVertex("000"), nullptr);
    EXPECT_EQ(g.FindVertex(""), nullptr);
    // The name leads to the first 0000, so the edge lands there. The second one keeps its own slot
    // at index 2 and stays without edges.
    g.AddEdge("0000", "0100", 1);
    EXPECT_EQ(Edges(g), (Strings{"0000>0100", "0100>0000"}));
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(second->Index(), 2);
}

TEST_P(GraphLookups, CellLookUpsAnswerAsTheirVertexNamesDo) {
    // Duplicates, names of cells past the two-digit range and names no cell has, looked up by
    // cell and by that cell's name: the same vertex (or none) every time.
    Graph g(GetParam());
    // 0000 comes twice, 10005 is the name of cell (100, 5) and -0102 that of (-1, 2). An index
    // built only for two-digit cells would miss the last two.
    for (const char* n : {"0000", "0100", "0000", "9899", "10005", "-0102", "00a1", "123", "0203"})
        g.AddVertex(n);
    const GridPos cells[] = {{0, 0},  {1, 0},  {98, 99}, {99, 98}, {100, 5}, {-1, 2},
                             {1, -2}, {2, 3},  {3, 2},   {0, 99},  {99, 99}, {5, 100}};
    for (const GridPos cell : cells) {
        SCOPED_TRACE(VertexName(cell));
        EXPECT_EQ(g.FindVertex(cell), g.FindVertex(VertexName(cell)));
    }
    // The loop would also pass if both look-ups found nothing, so three hits are tied to known
    // positions in the vertex list.
    EXPECT_EQ(g.FindVertex(GridPos{0, 0}), g.Vertices()[0].get());
    EXPECT_EQ(g.FindVertex(GridPos{100, 5}), g.Vertices()[4].get());
    EXPECT_EQ(g.FindVertex(GridPos{-1, 2}), g.Vertices()[5].get());
    g.AddEdge(GridPos{0, 0}, GridPos{2, 3}, 1);
    g.AddEdge(GridPos{100, 5}, GridPos{98, 99}, 1);
    g.AddEdge(GridPos{2, 3}, GridPos{7, 7}, 1);  // no such vertex: nothing
    // The order is that of the AddVertex calls: 0203 was added last, so its edge comes after those
    // of 9899 and 10005.
    EXPECT_EQ(Edges(g), (Strings{"0000>0203", "9899>10005", "10005>9899", "0203>0000"}));
    // An empty graph finds no cell.
    Graph empty(GetParam());
    EXPECT_EQ(empty.FindVertex(GridPos{0, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Both, GraphLookups,
                         ::testing::Values(Graph::Lookup::Index, Graph::Lookup::Scan));

TEST(GridGraph, VertexNamesHaveTwoDigitsForColumnAndRow) {
    EXPECT_EQ(VertexName(3, 12), "0312");
    EXPECT_EQ(VertexName(0, 0), "0000");
    EXPECT_EQ(VertexName(99, 98), "9998");
}

TEST(GridGraph, VerticesComeRowByRowWhateverTheCharacter) {
    Graph g;
    // The empty second line adds no vertex but still counts as row 1, so the cells of the third
    // line are named with row 02.
    AddGridVertices(g, Rows({"XD", "", " s p"}));
    Strings names;
    for (const auto& v : g.Vertices()) names.push_back(v->Name);
    EXPECT_EQ(names, (Strings{"0000", "0100", "0002", "0102", "0202", "0302"}));
}

// Row 5: stone, two empty cells, standing stairs, stone; row 6: stone, two dirt cells, stairs,
// stone.
TEST(GridGraph, TheRowStepJoinsGroundCellsAndStackedStairs) {
    GridRows rows = Rows({"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX", "X  sX", "XDDsX", "XXXXX"});
    Graph g;
    AddGridVertices(g, rows);
    // The step for row 5 also reads row 6. The empty cells at columns 1 and 2 stand on dirt and
    // join their right neighbours, and the stairs at (3, 5) on top of those at (3, 6) give the
    // vertical connection.
    ApplyGraphRow(g, rows, 5);
    EXPECT_EQ(Edges(g), (Strings{"0105>0205", "0205>0105", "0205>0305", "0305>0205", "0305>0306",
                                 "0306>0305"}));
}

TEST(GridGraph, EdgeRulesCaseByCase) {
    struct Case {
        const char* what;
        Strings grid;
        Strings edges;  // after the whole build
    };
    // The left cell of a pair decides. In the second grid (1, 0) stands on dirt and joins (2, 0)
    // above the hole, but (2, 0) has no ground and does not reach (3, 0). Stairs on the left are
    // stricter: an empty right neighbour needs ground of its own, so the third grid gets no
    // connection at all.
    const Case cases[] = {
        {"uppercase S is ground, lowercase s is stairs",
         {"X  X", "XSsX", "XDsX", "XXXX"},
         {"0100>0200", "0200>0100", "0201>0202", "0202>0201"}},
        {"an empty cell over a hole is joined from the left, and has nothing of its own",
         {"X   X", "XD DX", "XXXXX"},
         {"0100>0200", "0200>0100"}},
        {"stairs join an empty right neighbour only when it has ground",
         {"Xs X", "XD X", "XXXX"},
         {}},
        {"stairs join stairs to the right, and ground to the right",
         {"Xss X", "XDDDX", "XXXXX"},
         {"0100>0200", "0200>0100", "0200>0300", "0300>0200"}},
        {"an empty cell joins stairs to its right",
         {"X sX", "XDDX", "XXXX"},
         {"0100>0200", "0200>0100"}},
        {"the cell above the top stairs is not joined to them",
         {"X  X", "X sX", "XDsX", "XXXX"},
         {"0101>0201", "0201>0101", "0201>0202", "0202>0201"}},
        {"a grid of one row has no connections", {"X   X"}, {}},
        {"a shorter row below counts as empty past its end",
         {"X   X", "XD"},
         {"0100>0200", "0200>0100"}},
        {"column 0 is never the left cell, the last column only the right one",
         {"    ", "DDDD"},
         {"0100>0200", "0200>0100", "0200>0300", "0300>0200"}},
    };
    for (const Case& c : cases) {
        Graph g;
        BuildWholeGraph(g, Rows(c.grid));
        EXPECT_EQ(Edges(g), c.edges) << c.what;
    }
}

TEST(GridGraph, BuildingAnUnchangedGridTwiceChangesNothing) {
    GridRows rows = Rows({"X     X", "X s D X", "XDsDD X", "XXXXXXX"});
    Graph g;
    BuildWholeGraph(g, rows);
    Strings once = Edges(g);
    // Row i is judged together with row i + 1, so the last row gets no step of its own.
    for (size_t i = 0; i + 1 < rows.size(); ++i) ApplyGraphRow(g, rows, i);
    EXPECT_EQ(Edges(g), once);
    // Two empty lists would also compare equal, so the grid must really have produced connections.
    EXPECT_FALSE(once.empty());
}

TEST(GridGraph, GroundGoneRemovesTheCellsRightConnectionButNotTheLeftOne) {
    GridRows rows = Rows({"X   X", "XDDDX", "XXXXX"});
    Graph g;
    BuildWholeGraph(g, rows);
    EXPECT_EQ(Edges(g), (Strings{"0100>0200", "0200>0100", "0200>0300", "0300>0200"}));
    rows[1][2] = U' ';  // the ground under (2, 0) is dug away
    // Row 0 is run again because its cells read the ground in row 1. (2, 0) loses its connection
    // to (3, 0), while (1, 0) still stands on dirt and keeps the one it makes to (2, 0).
    ApplyGraphRow(g, rows, 0);
    EXPECT_EQ(Edges(g), (Strings{"0100>0200", "0200>0100"}));
}

TEST(GridGraph, TheListingShowsEachVertexAndItsStoredEdges) {
    Graph g;
    for (const char* n : {"0312", "0412", "0313"}) g.AddVertex(n);
    g.AddEdge("0312", "0412", 1);
    g.AddEdge("0312", "0313", 1);
    // Graph::AddEdge treats a weight of 10000 as a removal, so an edge of that weight has to be
    // put on the vertex directly.
    g.FindVertex("0313")->AddEdge(g.FindVertex("0412"), 10000);  // hand-made: not listed
    EXPECT_EQ(
        DescribeGraph(g),
        (Strings{"START TEST READ GRAPH", "COUNT VERTICLES: 3", "////0312////", "==>0412 (1)",
                 "==>0313 (1)", "////0412////", "==>0312 (1)", "////0313////", "==>0312 (1)"}));
}

}  // namespace
