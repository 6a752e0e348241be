// The grid graph and the path search on a 99 x 99 level, written-out scans against the indexed
// look-ups. Run by hand: ./build/bench/bench_path --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true (medians are what the notes quote).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/enemy/Enemy.h"
#include "game/level/LevelFile.h"
#include "game/path/Dijkstra.h"
#include "game/path/Graph.h"
#include "game/path/GridGraph.h"

namespace {

constexpr int kSize = 99;

// A dug-out level: stone frame, open rows over ground rows, and five shafts of standing stairs
// from top to bottom, so nearly half the cells can be reached from anywhere.
GridRows DugLevel() {
    GridRows rows;
    for (int r = 0; r < kSize; ++r) {
        std::u32string row(kSize, r % 2 == 0 ? U' ' : U'D');
        row.front() = row.back() = U'X';
        if (r == kSize - 1) row.assign(kSize, U'X');
        for (int c = 10; c < kSize - 1 && r < kSize - 1; c += 20)
            row[static_cast<size_t>(c)] = U's';
        rows.push_back(row);
    }
    return rows;
}

Graph::Lookup LookupOf(const benchmark::State& state) {
    return state.range(0) ? Graph::Lookup::Index : Graph::Lookup::Scan;
}

// One row of a rebuild (about 2 x 97 connection calls): rows taken in turn (row -1), or one
// fixed row; the scans cost more the further down the row lies.
void BM_GraphBuildRow(benchmark::State& state) {
    GridRows rows = DugLevel();
    Graph graph(LookupOf(state));
    BuildWholeGraph(graph, rows);
    const long fixed = state.range(1);
    size_t i = fixed < 0 ? 0 : static_cast<size_t>(fixed);
    for (auto _ : state) {
        ApplyGraphRow(graph, rows, i);
        if (fixed < 0) i = (i + 1) % (rows.size() - 1);
    }
    state.SetLabel(state.range(0) ? "indexed" : "literal scans");
}
BENCHMARK(BM_GraphBuildRow)
    ->ArgsProduct({{0, 1}, {-1, 97}})
    ->ArgNames({"indexed", "row"})
    ->Unit(benchmark::kMicrosecond);

// One frame of path searching with N enemies alive (Enemy::EnemyCount = N + 1): each enemy's
// search settles its budget, and starts again as soon as it has delivered, as enemies do.
class Restarter : public engine::Behaviour {
public:
    Dijkstra* search = nullptr;
    std::shared_ptr<Graph> graph;
    std::string start, finish;
    bool begun = false;
    void update() override {
        if (!begun || search->ICheckPath) {
            begun = true;
            search->ICheckPath = false;
            search->FindShortestPath(start, finish, graph);
        }
    }
};

void BM_SearchFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(1));
    auto graph = std::make_shared<Graph>(LookupOf(state));
    BuildWholeGraph(*graph, DugLevel());
    Enemy::EnemyCount = enemies + 1;
    {
        engine::Engine engine;
        for (int e = 0; e < enemies; ++e) {
            auto* o = engine::GameObject::create("Enemy");
            auto* d = o->addComponent<Dijkstra>();
            d->UseIndex = state.range(0) != 0;
            auto* r = o->addComponent<Restarter>();
            r->search = d;
            r->graph = graph;
            r->start = VertexName(1 + 2 * e, 2 * (e % 40));
            r->finish = VertexName(kSize - 2, kSize - 3);
        }
        for (int warm = 0; warm < 30; ++warm) engine.runFrame(1.0 / 60.0);
        for (auto _ : state) engine.runFrame(1.0 / 60.0);
    }
    Enemy::EnemyCount = 1;
    state.SetLabel(std::string(state.range(0) ? "indexed" : "literal scans") + ", budget " +
                   std::to_string(Dijkstra::Budget(enemies + 1)) + " per enemy");
}
BENCHMARK(BM_SearchFrame)
    ->ArgsProduct({{0, 1}, {1, 10, 30}})
    ->ArgNames({"indexed", "enemies"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
