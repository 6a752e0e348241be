// The indexed look-ups (vertex by name, record by vertex, next vertex to settle) must give
// exactly what the plain linear scans give: edge lists and their order, vertices settled per
// frame, tie-breaks, paths and weights. Random grids, built and dug side by side.

#include <gtest/gtest.h>

#include <random>

#include "GraphSupport.h"
#include "SearchSupport.h"
#include "game/enemy/Enemy.h"
#include "game/path/GridGraph.h"

using graph_support::Edges;
using search_support::MakeSearcher;
using search_support::RunFrames;
using search_support::Searcher;

namespace {

// Open air and ground with stairs among them, rows of uneven length now and then. Every other
// grid is mostly stairs, whose blocks give the graph its cycles and so its tie-breaks.
GridRows RandomGrid(std::mt19937& rng) {
    const std::u32string alphabet = (rng() % 2) ? U"   sssSDDDXp\t" : U"sssssss  D";
    std::uniform_int_distribution<int> rowsOf(1, 14), colsOf(1, 16),
        pick(0, static_cast<int>(alphabet.size()) - 1), percent(0, 99);
    const int rows = rowsOf(rng);
    const int cols = colsOf(rng);
    GridRows grid;
    for (int r = 0; r < rows; ++r) {
        int len = percent(rng) < 15 ? colsOf(rng) : cols;
        std::u32string row;
        for (int c = 0; c < len; ++c) row.push_back(alphabet[static_cast<size_t>(pick(rng))]);
        grid.push_back(row);
    }
    return grid;
}

std::string RandomName(std::mt19937& rng, const GridRows& grid) {
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(rng) < 5) return "9999";  // names no vertex
    std::uniform_int_distribution<size_t> row(0, grid.size() - 1);
    size_t r = row(rng);
    if (grid[r].empty()) return VertexName(0, static_cast<int32_t>(r));
    std::uniform_int_distribution<size_t> col(0, grid[r].size() - 1);
    return VertexName(static_cast<int32_t>(col(rng)), static_cast<int32_t>(r));
}

// Digs one random cell out (or leaves standing stairs) and re-runs the rows that read it.
void Dig(std::mt19937& rng, GridRows& grid, Graph& a, Graph& b) {
    std::uniform_int_distribution<size_t> row(0, grid.size() - 1);
    size_t r = row(rng);
    if (grid[r].empty()) return;
    std::uniform_int_distribution<size_t> col(0, grid[r].size() - 1);
    grid[r][col(rng)] = (rng() % 3 == 0) ? U's' : U' ';
    for (size_t i = r == 0 ? 0 : r - 1; i <= r && i + 1 < grid.size(); ++i) {
        ApplyGraphRow(a, grid, i);
        ApplyGraphRow(b, grid, i);
    }
}

TEST(IndexedLookup, GraphsBuiltAndDugTheSameWayHaveTheSameEdgeLists) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        GridRows grid = RandomGrid(rng);
        Graph indexed(Graph::Lookup::Index), scanned(Graph::Lookup::Scan);
        BuildWholeGraph(indexed, grid);
        BuildWholeGraph(scanned, grid);
        ASSERT_EQ(Edges(indexed), Edges(scanned)) << "round " << round;
        for (int dig = 0; dig < 10; ++dig) Dig(rng, grid, indexed, scanned);
        ASSERT_EQ(Edges(indexed), Edges(scanned)) << "round " << round;
        ASSERT_EQ(DescribeGraph(indexed), DescribeGraph(scanned));
    }
}

TEST(IndexedLookup, SearchesSettleAndDeliverTheSameFrameByFrame) {
    std::mt19937 rng(77);
    const int32_t counts[] = {0, 1, 2, 3, 5, 11};
    for (int round = 0; round < 200; ++round) {
        engine::Engine engine;
        GridRows grid = RandomGrid(rng);
        auto indexed = std::make_shared<Graph>(Graph::Lookup::Index);
        auto scanned = std::make_shared<Graph>(Graph::Lookup::Scan);
        BuildWholeGraph(*indexed, grid);
        BuildWholeGraph(*scanned, grid);
        Enemy::EnemyCount = counts[static_cast<size_t>(round) % std::size(counts)];

        std::vector<std::unique_ptr<Searcher>> searchers;
        const std::string start = RandomName(rng, grid);
        const std::string finish = RandomName(rng, grid);
        Searcher* fast = MakeSearcher(searchers, start, finish, indexed, true);
        Searcher* plain = MakeSearcher(searchers, start, finish, scanned, false);
        // Digging between frames changes the graph under the running searches.
        const bool dig = round % 2 == 1;
        RunFrames(engine, searchers, 400, [&](int) {
            if (dig) Dig(rng, grid, *indexed, *scanned);
        });

        const std::string what = "round " + std::to_string(round) + " " + start + " to " + finish;
        ASSERT_NE(fast->deliveredInFrame, 0) << what;
        EXPECT_EQ(fast->settledPerFrame, plain->settledPerFrame) << what;
        EXPECT_EQ(fast->deliveredInFrame, plain->deliveredInFrame) << what;
        EXPECT_EQ(fast->search->hasPath, plain->search->hasPath) << what;
        ASSERT_EQ(!fast->search->NewPath, !plain->search->NewPath) << what;
        if (fast->search->NewPath) {
            EXPECT_EQ(fast->search->NewPath->Path, plain->search->NewPath->Path) << what;
            EXPECT_EQ(fast->search->NewPath->PathWeight, plain->search->NewPath->PathWeight)
                << what;
        }
        ASSERT_EQ(fast->search->infos.size(), plain->search->infos.size());
        for (size_t i = 0; i < fast->search->infos.size(); ++i) {
            const GraphVertexInfo& f = fast->search->infos[i];
            const GraphVertexInfo& p = plain->search->infos[i];
            EXPECT_EQ(f.IsUnvisited, p.IsUnvisited) << what;
            EXPECT_EQ(f.EdgesWeightSum, p.EdgesWeightSum) << what;
            EXPECT_EQ(f.PreviousVertex ? f.PreviousVertex->Name : "",
                      p.PreviousVertex ? p.PreviousVertex->Name : "")
                << what;
        }
    }
    Enemy::EnemyCount = 1;
}

}  // namespace
