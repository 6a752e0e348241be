/*
 * Runs searches over small graphs frame by frame and checks how many vertices each frame settles,
 * which path and weight come out, and what a change of graph, budget or goal does midway. Search
 * only registers a searcher, whose first update starts the actual search; Run then steps the
 * engine until the registered searchers have delivered or the frame limit is reached. The budget
 * per frame follows the static Enemy::EnemyCount, so the fixture puts it back to 1 around each
 * test, and the expected frame counts hold only for the value a test sets.
 */
#include <gtest/gtest.h>

#include "GraphSupport.h"
#include "SearchSupport.h"
#include "game/enemy/Enemy.h"
#include "game/path/GridGraph.h"

using graph_support::Rows;
using search_support::MakeSearcher;
using search_support::RunFrames;
using search_support::Searcher;
using Strings = std::vector<std::string>;
using Counts = std::vector<uint64_t>;

namespace {

struct DijkstraTest : ::testing::Test {
    void SetUp() override { Enemy::EnemyCount = 1; }
    void TearDown() override { Enemy::EnemyCount = 1; }

    std::shared_ptr<Graph> Grid(const Strings& lines) {
        auto g = std::make_shared<Graph>();
        BuildWholeGraph(*g, Rows(lines));
        return g;
    }
    // A walkable corridor of `n` cells in row 0, columns 1 to n (vertices 0100, 0200, ...).
    std::shared_ptr<Graph> Corridor(int n) {
        // Two extra columns hold the stone ends. For n = 3 the rows are "X   X" and "XDDDX"; the
        // ground cells become vertices too (0001 and so on), but no connection leads to them.
        std::string open(static_cast<size_t>(n) + 2, ' ');
        std::string ground(static_cast<size_t>(n) + 2, 'D');
        open.front() = open.back() = ground.front() = ground.back() = 'X';
        return Grid({open, ground});
    }
    // The returned pointer stays good while `searchers` grows, because the vector holds
    // unique_ptrs, but it dies when `searchers` is cleared.
    Searcher* Search(const std::string& start, const std::string& finish,
                     std::shared_ptr<Graph> g) {
        return MakeSearcher(searchers, start, finish, std::move(g));
    }
    void Run(int maxFrames = 100, const std::function<void(int)>& between = {}) {
        RunFrames(engine, searchers, maxFrames, between);
    }

    engine::Engine engine;
    std::vector<std::unique_ptr<Searcher>> searchers;
};

TEST_F(DijkstraTest, BudgetPerFrameFollowsTheEnemyCount) {
    // Positive counts fit 10 / count + 1 in whole-number division: 3 gives 3 + 1 = 4, and 11 gives
    // 0 + 1 = 1. Zero and negative counts must not divide and give 1.
    const std::pair<int32_t, int32_t> table[] = {{-3, 1}, {0, 1}, {1, 11}, {2, 6},  {3, 4}, {4, 3},
                                                 {5, 3},  {6, 2}, {10, 2}, {11, 1}, {50, 1}};
    for (auto [count, budget] : table) EXPECT_EQ(Dijkstra::Budget(count), budget) << count;
}

TEST_F(DijkstraTest, FourteenReachableVerticesWithOneEnemySettleSixSixTwo) {
    Enemy::EnemyCount = 2;
    Searcher* s = Search("0100", "1400", Corridor(14));
    Run();
    // Two enemies mean a budget of 6, and 6 + 6 + 2 covers the 14 cells. The third frame runs out
    // of vertices before its budget, so it also delivers.
    EXPECT_EQ(s->settledPerFrame, (Counts{6, 6, 2}));
    EXPECT_EQ(s->deliveredInFrame, 3);
    ASSERT_TRUE(s->search->NewPath);
    EXPECT_EQ(s->search->NewPath->Path.size(), 14u);
    EXPECT_EQ(s->search->NewPath->Path.front(), "0100");
    EXPECT_EQ(s->search->NewPath->Path.back(), "1400");
    // Fourteen vertices in a line are joined by thirteen connections of weight 1.
    EXPECT_FLOAT_EQ(s->search->NewPath->PathWeight, 13.f);
}

TEST_F(DijkstraTest, TheBudgetIsReadAgainEveryFrame) {
    Enemy::EnemyCount = 2;
    Searcher* s = Search("0100", "1400", Corridor(14));
    // The callback runs after a frame, so frame 1 still settles 6; from frame 2 the budget is 1,
    // and eight more frames bring the total to 14.
    Run(100, [](int) { Enemy::EnemyCount = 11; });
    // The ninth frame uses up its budget with the last vertex; the tenth finds none left.
    EXPECT_EQ(s->settledPerFrame, (Counts{6, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(DijkstraTest, StartAndFinishTheSameGivesOneNameAfterSettlingEverything) {
    Searcher* s = Search("0500", "0500", Corridor(14));
    Run();
    // One enemy gives a budget of 11, so 14 vertices take 11 + 3. Reaching the finish at once does
    // not cut the search short.
    EXPECT_EQ(s->settledPerFrame, (Counts{11, 3}));
    ASSERT_TRUE(s->search->NewPath);
    EXPECT_EQ(s->search->NewPath->Path, (Strings{"0500"}));
    EXPECT_FLOAT_EQ(s->search->NewPath->PathWeight, 0.f);
    EXPECT_TRUE(s->search->hasPath);
}

TEST_F(DijkstraTest, FailuresEndWithoutAPath) {
    struct Case {
        const char* what;
        std::string start, finish;
        bool graph;
        Counts settled;
    };
    // The settled counts tell the failures apart: a lone start settles itself, an unreachable or
    // unknown finish costs all three corridor cells, and an unknown start or a null graph settles
    // nothing. All of them finish within one frame.
    const Case cases[] = {
        {"a start with no edges", "0000", "0100", true, {1}},
        {"a finish out of reach", "0100", "0001", true, {3}},
        {"a finish that names no vertex", "0100", "7777", true, {3}},
        {"a start that names no vertex", "7777", "0100", true, {0}},
        {"no graph", "0100", "0200", false, {0}},
    };
    for (const Case& c : cases) {
        // Searchers of earlier cases stay in the list; RunFrames skips them because their
        // deliveredInFrame is already set.
        Searcher* s = Search(c.start, c.finish, c.graph ? Corridor(3) : nullptr);
        Run();
        EXPECT_EQ(s->settledPerFrame, c.settled) << c.what;
        EXPECT_TRUE(s->search->ICheckPath) << c.what;
        EXPECT_FALSE(s->search->hasPath) << c.what;
        EXPECT_FALSE(s->search->NewPath) << c.what;
    }
}

TEST_F(DijkstraTest, EqualWaysMeetThroughTheEarlierVertex) {
    // A block of standing stairs: 0101 reaches 0202 through 0201 or through 0102; 0201 comes
    // first in vertex order.
    Searcher* grid = Search("0101", "0202", Grid({"XXXX", "XssX", "XssX", "XXXX"}));
    // Hand-made: A's edge to C is listed before its edge to B, but B is the earlier vertex.
    auto g = std::make_shared<Graph>();
    for (const char* n : {"A", "B", "C", "D"}) g->AddVertex(n);
    g->AddEdge("A", "C", 1);
    g->AddEdge("A", "B", 1);
    g->AddEdge("C", "D", 1);
    g->AddEdge("B", "D", 1);
    Searcher* hand = Search("A", "D", g);
    Run();
    ASSERT_TRUE(grid->search->NewPath);
    EXPECT_EQ(grid->search->NewPath->Path, (Strings{"0101", "0201", "0202"}));
    ASSERT_TRUE(hand->search->NewPath);
    // B and C tie at a sum of 1 and both offer D a sum of 2, so the weight cannot decide. D has to
    // end up with B as its predecessor, whatever the order of A's edges.
    EXPECT_EQ(hand->search->NewPath->Path, (Strings{"A", "B", "D"}));
    EXPECT_FLOAT_EQ(hand->search->NewPath->PathWeight, 2.f);
}

TEST_F(DijkstraTest, ConnectionsChangedMidSearchCountOnlyIfSeenBeforeTheSettle) {
    Enemy::EnemyCount = 11;  // one vertex a frame
    auto removed = Corridor(5);
    auto added = Corridor(5);
    Searcher* a = Search("0100", "0500", removed);
    Searcher* b = Search("0100", "0500", added);
    Run(100, [&](int frame) {
        // After frame 1 only 0100 is settled: its connection to 0200 has already counted.
        if (frame == 1) removed->AddEdge("0100", "0200", Graph::kNoMove);
        // After frame 3, 0100, 0200 and 0300 are settled: a shortcut between two of them is late.
        if (frame == 3) added->AddEdge("0100", "0300", 1);
    });
    ASSERT_TRUE(a->search->NewPath);
    EXPECT_EQ(a->search->NewPath->Path, (Strings{"0100", "0200", "0300", "0400", "0500"}));
    ASSERT_TRUE(b->search->NewPath);
    EXPECT_EQ(b->search->NewPath->Path, (Strings{"0100", "0200", "0300", "0400", "0500"}));
    // The shortcut would have made this 3. A weight of 4 shows that the sum of 0300 is not lowered
    // once it is settled.
    EXPECT_FLOAT_EQ(b->search->NewPath->PathWeight, 4.f);

    // Fresh searches over the changed graphs see the change.
    Searcher* c = Search("0100", "0500", removed);
    Searcher* d = Search("0100", "0500", added);
    Run();
    // With the connection to 0200 gone, 0100 has no way out of its cell.
    EXPECT_FALSE(c->search->NewPath);
    ASSERT_TRUE(d->search->NewPath);
    EXPECT_EQ(d->search->NewPath->Path, (Strings{"0100", "0300", "0400", "0500"}));
}

TEST_F(DijkstraTest, ASearchStopsWithItsObject) {
    Enemy::EnemyCount = 11;
    Searcher* s = Search("0100", "0500", Corridor(5));
    // Two frames at one vertex each leave the search suspended with three of its five vertices
    // unsettled, which is the state the destruction has to interrupt.
    Run(2);
    EXPECT_FALSE(s->search->ICheckPath);
    // The component goes with its object, so s->search must not be read after this.
    engine::destroy(s->search->gameObject());
    engine.runFrame(1.0 / 60.0);
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);  // nothing left to resume
}

TEST_F(DijkstraTest, ANewSearchReplacesARunningOne) {
    Enemy::EnemyCount = 11;
    auto g = Corridor(5);
    Searcher* s = Search("0100", "0500", g);
    Run(2);
    s->search->FindShortestPath("0500", "0100", g);
    for (int i = 0; i < 10 && !s->search->ICheckPath; ++i) engine.runFrame(1.0 / 60.0);
    ASSERT_TRUE(s->search->NewPath);
    EXPECT_EQ(s->search->NewPath->Path, (Strings{"0500", "0400", "0300", "0200", "0100"}));
    // SettledCount keeps adding up across searches: two vertices from the abandoned run and five
    // from the new one. An old run that still resumed would add to the total.
    EXPECT_EQ(s->search->SettledCount(), 2u + 5u);
}

TEST_F(DijkstraTest, ASearchAfterAnotherOnTheSameGraphIsAFreshSearch) {
    // One Dijkstra searching again and again, on one graph and then on another, settles and
    // delivers exactly as a new Dijkstra would for each search: records left by the last search
    // are reset, and a different graph gets records of its own.
    auto first = Grid({"X     S  X", "XDDDDDSDDX", "XDD   S  X", "XDDDDDDDDX"});
    auto second = Corridor(6);
    struct Case {
        const char* start;
        const char* finish;
        std::shared_ptr<Graph> graph;
    };
    // The fifth case returns to the first graph after a search on the second, and the last starts
    // in a stone cell, so a result without a path is compared as well.
    const Case cases[] = {{"0100", "0800", first}, {"0800", "0702", first},
                          {"0302", "0100", first}, {"0100", "0600", second},
                          {"0700", "0400", first}, {"0900", "0100", first}};
    Dijkstra* again = nullptr;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " to " + k.finish);
        // This drops only the bookkeeping records. The objects and their Dijkstra components
        // belong to the engine, so `again` stays valid from round to round.
        searchers.clear();
        Searcher* fresh = Search(k.start, k.finish, k.graph);
        uint64_t before = 0;
        if (!again) {
            again = Search(k.start, k.finish, k.graph)->search;
        } else {
            // The reused search carries the count of its earlier rounds, so only the difference
            // from here can be compared with the fresh one.
            before = again->SettledCount();
            again->FindShortestPath(k.start, k.finish, k.graph);
        }
        // The fresh search starts in its first update while the reused one is started directly, so
        // the loop waits for both instead of assuming the same frame. The limit keeps a stuck
        // search from hanging the test.
        for (int frame = 0; frame < 200 && !(fresh->search->ICheckPath && again->ICheckPath);
             ++frame) {
            engine.runFrame(1.0 / 60.0);
        }
        ASSERT_TRUE(fresh->search->ICheckPath && again->ICheckPath);
        EXPECT_EQ(again->SettledCount() - before, fresh->search->SettledCount());
        ASSERT_EQ(fresh->search->NewPath == nullptr, again->NewPath == nullptr);
        if (fresh->search->NewPath) {
            EXPECT_EQ(again->NewPath->Path, fresh->search->NewPath->Path);
            EXPECT_EQ(again->NewPath->PathWeight, fresh->search->NewPath->PathWeight);
        }
        ASSERT_EQ(again->infos.size(), fresh->search->infos.size());
        for (size_t i = 0; i < fresh->search->infos.size(); ++i) {
            const GraphVertexInfo& f = fresh->search->infos[i];
            const GraphVertexInfo& a = again->infos[i];
            // Both searches ran on the same Graph object, so vertices can be compared by pointer.
            EXPECT_EQ(a.Vertex, f.Vertex);
            EXPECT_EQ(a.IsUnvisited, f.IsUnvisited);
            EXPECT_EQ(a.EdgesWeightSum, f.EdgesWeightSum);
            EXPECT_EQ(a.PreviousVertex, f.PreviousVertex);
        }
        // Cleared so that the next round's wait loop cannot take this round's completion for its
        // own.
        again->ICheckPath = false;
    }
}

}  // namespace
