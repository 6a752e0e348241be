// Physics cost on the largest level: a 99 x 99 grid of cells with 30 characters walking and 30
// ray casts per step. Run by hand:  ./build/bench/bench_physics --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/CollisionWorld.h"

namespace {

using namespace engine;

constexpr int kSize = 99;
constexpr int kWalkers = 30;
constexpr float kDt = 1.0f / 50.0f;

// Cells everywhere except every third row, which is open air: corridors to walk along, each
// with a stairs-like trigger volume every fourth column.
struct Level {
    CollisionWorld world;
    std::vector<std::unique_ptr<CharacterMover>> walkers;
    std::vector<float> dirs;
    std::vector<float> fall;

    Level() {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                const bool corridor = r % 3 == 0 && c > 0 && c < kSize - 1;
                BodyDef def;
                def.position = {float(c), float(-r), 0.0f};
                if (!corridor) {
                    def.shape = Shape::box({1, 1, 1});
                    world.createBody(def);
                } else if (c % 4 == 0) {
                    def.shape = Shape::box({0.6f, 1.0f, 0.6f});
                    def.isTrigger = true;
                    world.createBody(def);
                }
            }
        }
        for (int i = 0; i < kWalkers; ++i) {
            CharacterDef def;
            def.radius = 0.3f;
            def.height = 0.9f;
            const int row = 3 * (i % 33);
            def.position = {float(3 + (i * 7) % 90), float(-row), 0.0f};
            walkers.push_back(std::make_unique<CharacterMover>(world, def));
            dirs.push_back(i % 2 ? 1.0f : -1.0f);
            fall.push_back(0.0f);
        }
        world.step();  // the level's first step pairs everything once
    }

    void moveWalkers() {
        for (int i = 0; i < kWalkers; ++i) {
            CharacterMover& w = *walkers[i];
            fall[i] = w.isGrounded() ? -0.01f : fall[i] - 20.0f * kDt;
            const MoveResult r = w.move({dirs[i] * 2.0f * kDt, fall[i] * kDt, 0.0f});
            if (r.hitSides) dirs[i] = -dirs[i];
        }
    }

    // Per walker one sight line along its facing, as long as ten cells.
    int castRays() {
        int hits = 0;
        for (int i = 0; i < kWalkers; ++i) {
            RayHit hit;
            const glm::vec3 from = walkers[i]->position() + glm::vec3(0, 0.3f, 0);
            hits += world.raycast(from, {dirs[i], 0, 0}, 10.0f, hit);
        }
        return hits;
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.moveWalkers();
        benchmark::DoNotOptimize(level.world.step().size());
        benchmark::DoNotOptimize(level.castRays());
    }
    // Seconds per step, printed with an SI prefix (u: microseconds).
    state.counters["per_step"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_StepOnly(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.moveWalkers();
        benchmark::DoNotOptimize(level.world.step().size());
    }
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

void BM_Ray(benchmark::State& state) {
    Level level;
    for (auto _ : state) benchmark::DoNotOptimize(level.castRays());
    state.counters["per_ray"] =
        benchmark::Counter(double(state.iterations()) * kWalkers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ray)->Unit(benchmark::kMicrosecond);

void BM_BuildLevel(benchmark::State& state) {
    for (auto _ : state) {
        Level level;
        benchmark::DoNotOptimize(level.world.bodyCount());
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
