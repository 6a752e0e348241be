// Physics cost on the largest level: a 99 x 99 grid of cells with 30 characters walking and 30
// ray casts per physics step, through the components game code uses. Run by hand:
//   ./build/bench/bench_physics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// per_step and per_ray are seconds (u: microseconds, n: nanoseconds).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;

constexpr int kSize = 99;
constexpr int kWalkers = 30;
constexpr float kDt = Engine::kFixedDeltaTime;

// Cells everywhere except every third row, which is open air: corridors to walk along, each
// with a stairs-like trigger volume every fourth column.
struct Level {
    Engine engine;
    PhysicsSystem physics;
    std::vector<CharacterController*> walkers;
    std::vector<float> dirs;
    std::vector<float> fall;
    std::vector<TriggerEvent> events;

    Level() {
        engine.addSystem(&physics);
        GameObject* grid = GameObject::create("Grid");
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                const bool corridor = r % 3 == 0 && c > 0 && c < kSize - 1;
                if (corridor && c % 4 != 0) continue;
                GameObject* o = GameObject::create("Cell", grid);
                o->setPosition({float(c), float(-r), 0.0f});
                auto* box = o->addComponent<BoxCollider>();
                if (corridor) {
                    box->setSize({0.6f, 1.0f, 0.6f});
                    box->setTrigger(true);
                }
            }
        }
        for (int i = 0; i < kWalkers; ++i) {
            GameObject* o = GameObject::create("Walker");
            o->setPosition({float(3 + (i * 7) % 90), float(-3 * (i % 33)) - 0.49f, 0.0f});
            auto* cc = o->addComponent<CharacterController>();
            cc->setRadius(0.3f);
            cc->setHeight(0.9f);
            cc->setCenter({0, 0.45f, 0});
            walkers.push_back(cc);
            dirs.push_back(i % 2 ? 1.0f : -1.0f);
            fall.push_back(0.0f);
        }
        step();  // the level's first step pairs everything once
    }
    ~Level() { engine.removeSystem(&physics); }

    void step() {
        events.clear();
        physics.physicsStep(kDt, events);
    }

    void moveWalkers() {
        for (int i = 0; i < kWalkers; ++i) {
            CharacterController& w = *walkers[i];
            fall[i] = w.isGrounded() ? -0.01f : fall[i] - 20.0f * kDt;
            const MoveResult r = w.move({dirs[i] * 2.0f * kDt, fall[i] * kDt, 0.0f});
            if (r.hitSides) dirs[i] = -dirs[i];
        }
    }

    // Per walker one sight line along its facing, ten cells long, from 0.3 above its feet.
    int castRays() {
        int hits = 0;
        for (int i = 0; i < kWalkers; ++i) {
            const Vec3 from = walkers[i]->gameObject()->position() + Vec3(0, 0.3f, 0);
            hits += Physics::raycast(from, {dirs[i], 0, 0}, 10.0f);
        }
        return hits;
    }
};

void perStep(benchmark::State& state, double perIteration) {
    state.counters["per_step"] =
        benchmark::Counter(double(state.iterations()) * perIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole physics share of one step: 30 moves, the collision step, 30 rays.
void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.moveWalkers();
        level.step();
        benchmark::DoNotOptimize(level.castRays());
    }
    perStep(state, 1.0);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The collision step alone with nothing moving: the cost of a level at rest.
void BM_RestingLevelStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.step();
    perStep(state, 1.0);
}
BENCHMARK(BM_RestingLevelStep)->Unit(benchmark::kMicrosecond);

void BM_Ray(benchmark::State& state) {
    Level level;
    for (auto _ : state) benchmark::DoNotOptimize(level.castRays());
    state.counters["per_ray"] =
        benchmark::Counter(double(state.iterations()) * kWalkers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ray)->Unit(benchmark::kMicrosecond);

// Placing every cell of the level and its first step.
void BM_BuildLevel(benchmark::State& state) {
    for (auto _ : state) {
        Level level;
        benchmark::DoNotOptimize(level.physics.liveColliders());
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
