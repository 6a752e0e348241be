#pragma once
// The player's test world with what enemies need besides: the grid graph, stairs volumes, lava
// and spikes, and enemies released into the world as a cell releases them.
//
// Grid characters: blank is air; "s" standing stairs (a stairs volume, no solid cell); "L" a
// solid lava cell with its lava; "p" released spikes (no solid cell); anything else a solid cell.

#include <memory>
#include <string>
#include <vector>

#include "content/enemy/EnemyContent.h"
#include "content/player/HazardContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBomb.h"
#include "game/path/Dijkstra.h"
#include "game/path/GridGraph.h"
#include "game/player/Stairs.h"
#include "game/sound/AudioController.h"
#include "tests/game/player/PlayerWorld.h"

namespace enemy_test {

using engine::GameObject;
using engine::Vec3;

struct EnemyWorld : player_test::PlayerWorld {
    // A stairs volume: the column's middle, the cell's full height.
    static inline const Vec3 kStairsVolume{0.5f, 1.f, 0.5f};

    EnemyWorld() {
        Enemy::EnemyCount = 1;
        LevelGenerator::MyGraph = nullptr;
        // The scene's shared sound player, for the bangs and the spikes.
        build([] {
            auto* camera = GameObject::create("Main Camera");
            camera->setTag("MainCamera");
            camera->addComponent<engine::AudioSource>();
            camera->addComponent<AudioController>();
            return camera;
        });
    }
    ~EnemyWorld() override { LevelGenerator::MyGraph = nullptr; }

    // The rows as cells, grid rows and, with `graph`, the whole grid graph built at once.
    void world(const std::vector<std::string>& rows, bool graph = true) {
        std::vector<std::string> solid = rows;
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const char ch = rows[r][c];
                if (ch == 'p') solid[r][c] = ' ';
                if (ch == 's') build([&] { return stairs(int(c), int(r)); });
                if (ch == 'p') build([&] { return content::buildSpikes(at(int(c), int(r))); });
            }
        }
        level(solid);
        for (size_t r = 0; r < rows.size(); ++r) {
            std::u32string row(rows[r].begin(), rows[r].end());
            LevelGenerator::cubes[r] = row;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == 'L')
                    build([&] { return content::buildLava(at(int(c), int(r))); });
            }
        }
        if (graph) {
            LevelGenerator::MyGraph = std::make_shared<Graph>();
            BuildWholeGraph(*LevelGenerator::MyGraph, LevelGenerator::cubes);
        }
    }

    // An empty holder at the centre of cell (c, r).
    static GameObject* at(int c, int r) {
        auto* o = GameObject::create("At" + std::to_string(c) + "_" + std::to_string(r));
        o->setPosition({float(c), float(-r), 0.f});
        return o;
    }
    static GameObject* stairs(int c, int r) {
        GameObject* o = at(c, r);
        auto* volume = o->addComponent<engine::BoxCollider>();
        volume->setTrigger(true);
        volume->setSize(kStairsVolume);
        o->addComponent<Stairs>();
        return o;
    }

    // An enemy released in cell (c, r), standing on its floor.
    // An enemy's position is its feet, on the floor of its cell (its grid row is read 0.3 above).
    static constexpr float kEnemyFeet = -0.49f;
    Enemy* enemyInCell(int c, int r, bool bomb = false) {
        GameObject* o =
            engine::instantiate(bomb ? content::kBombEnemyTemplate : content::kWalkingEnemyTemplate,
                                {float(c), float(-r) + kEnemyFeet, 0.f});
        return o->getComponent<Enemy>();
    }
    EnemyBomb* bombEnemyInCell(int c, int r) {
        return static_cast<EnemyBomb*>(enemyInCell(c, r, true));
    }

    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // Game time of the first trace event `ev` whose field `key` reads `value`; -1 if none.
    double firstTime(const std::string& ev, const std::string& key,
                     const std::string& value) const {
        for (const player_test::Event& e : trace) {
            if (e.ev == ev && e.text(key) == value) return e.t;
        }
        return -1.0;
    }
    int count(const std::string& ev, const std::string& key, const std::string& value) const {
        int n = 0;
        for (const player_test::Event& e : trace) n += (e.ev == ev && e.text(key) == value) ? 1 : 0;
        return n;
    }
};

// The templates load once per process.
struct EnemyEnvironment : ::testing::Environment {
    void SetUp() override { content::registerEnemyTemplates(); }
};
inline const auto* const kEnemyEnvironment =
    ::testing::AddGlobalTestEnvironment(new EnemyEnvironment);

}  // namespace enemy_test
