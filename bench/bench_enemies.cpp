// The whole simulation of a 99 x 99 level with 30 enemies chasing the player while a cell is
// blown away every second, headless: every behaviour, routine, search, graph row and physics
// step of a frame. Reports the milliseconds per frame (median and worst) as counters.
// Run by hand: ./build/bench/bench_enemies

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Systems.h"
#include "content/Game.h"
#include "content/enemy/EnemyContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/player/CharContr.h"
#include "game/save/GD.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kSize = 99;
constexpr int kEnemies = 30;
constexpr int kEnemiesOnTop = 8;  // in the player's row
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 1200;  // 20 s of play
constexpr int kFramesPerBlast = 60;
constexpr int kLevelScene = 2;  // the game's own level scene

// Stone frame; open rows over dirt rows, gold here and there; stairs shafts every 12 columns
// from row 2 to the bottom (opened at the start). The player's row 0 is a region of its own: the
// enemies placed there find their way to the player within seconds and walk it, those below
// search the rest of the level at one vertex a frame each (the budget for 30 enemies).
std::string LevelText() {
    std::string text;
    for (int r = 0; r < kSize; ++r) {
        std::string row(kSize, r % 2 == 0 ? ' ' : 'D');
        row.front() = row.back() = 'X';
        if (r == kSize - 1) row.assign(kSize, 'X');
        if (r % 2 == 1 && r < kSize - 1) {
            for (int c = 7; c < kSize - 1; c += 12) row[static_cast<size_t>(c + 3)] = 'G';
        }
        if (r > 1 && r < kSize - 1) {
            for (int c = 6; c < kSize - 1; c += 12) row[static_cast<size_t>(c)] = 'S';
        }
        text += row + "\n";
    }
    return text;
}

void BM_EnemiesChasing(benchmark::State& state) {
    const testing_support::TempDir folder;  // of this run only: two benchmarks at once never share one
    const std::filesystem::path dir = folder.path();
    std::filesystem::create_directories(dir / "assets");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "assets" / "1.txt") << LevelText();
    engine::Paths::setAssetDir((dir / "assets").string());
    engine::Paths::setDataDir((dir / "data").string());
    engine::Preferences::openShared();
    engine::Preferences::shared().setInt("Level", 1);
    GD::Sounds = false;

    std::vector<double> ms;
    for (auto _ : state) {
        engine::Engine engine;
        app::EngineSystems systems(engine);
        content::registerGame(engine);
        engine::Random::seed(7);
        Enemy::EnemyCount = 1;
        engine.loadSceneNow(kLevelScene);
        engine.runFrame(kFrame);

        // Nothing kills the player (as after the last gold piece), so the chase never ends.
        CharContr* hero = engine::findWithTag("Player")->getComponent<CharContr>();
        hero->iDie = true;
        std::vector<engine::Ref<CubeControl>> dirt;
        for (size_t i = 0; i < engine.activeScene().rootCount(); ++i) {
            auto* cube = engine.activeScene().root(i)->getComponent<CubeControl>();
            if (!cube) continue;
            if (cube->TypeCube == CubeControl::Stairs_S) cube->TryDestroyMe(false);
            // The blasts leave the player's floor alone, so that row 0 stays one region.
            if (cube->TypeCube == CubeControl::Dirt_D && cube->CubePos.y > 1) dirt.push_back(cube);
        }
        std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vec3>> enemies;
        for (int e = 0; e < kEnemies; ++e) {
            const int row = e < kEnemiesOnTop ? 0 : 2 * (1 + e % 45);
            const int col = e < kEnemiesOnTop ? 20 + 10 * e : 2 + (e * 37) % (kSize - 4);
            const engine::Vec3 at(static_cast<float>(col), -static_cast<float>(row) - 0.49f, 0.f);
            enemies.emplace_back(engine::instantiate(content::kWalkingEnemyTemplate, at), at);
        }
        for (int f = 0; f < kWarmFrames; ++f) engine.runFrame(kFrame);

        ms.clear();
        for (int f = 0; f < kMeasuredFrames; ++f) {
            if (f % kFramesPerBlast == 0 && !dirt.empty()) {
                const size_t pick =
                    static_cast<size_t>(engine::Random::range(0, static_cast<int>(dirt.size())));
                if (CubeControl* cell = dirt[pick].get()) cell->TryDestroyMe(false);
                dirt.erase(dirt.begin() + static_cast<long>(pick));
            }
            const auto t0 = std::chrono::steady_clock::now();
            engine.runFrame(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        // How much chasing went on: enemies that hold a path, and how far they got.
        int withPath = 0;
        double moved = 0.0;
        for (auto& [o, start] : enemies) {
            if (!o) continue;
            const Enemy* e = o->getComponent<Enemy>();
            if (e->myPath && e->myPath->PathWeight < Enemy::kNoPathWeight) ++withPath;
            moved += glm::distance(o->position(), start);
        }
        state.counters["enemies"] = Enemy::EnemyCount - 1;
        state.counters["with_path"] = withPath;
        state.counters["cells_moved"] = moved;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EnemiesChasing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
