#pragma once
// The game's own level scene for the enemy scenarios, driven frame by frame: every cell from the
// level file through the game's cell templates, the characters, the camera, the level
// controller. Level files come from tests/fixtures/levels; the data folder is fresh, the chosen
// character stored in it as the character choice does.

#include <string>

#include "content/cells/CellTemplates.h"
#include "content/enemy/EnemyContent.h"
#include "content/player/PlayerContent.h"
#include "content/scenes/LevelScene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/level/CubeControl.h"
#include "game/save/Stats.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/TempDir.h"

namespace enemy_test {

struct EnemyLevel : EnemyWorld {
    testing_support::TempDir dir;

    EnemyLevel() {
        std::filesystem::create_directories(dir.file("assets"));
        std::filesystem::create_directories(dir.file("data"));
        engine::Paths::setAssetDir(dir.file("assets"));
        engine::Paths::setDataDir(dir.file("data"));
        engine::Preferences::openShared();
        content::registerCellTemplates();
        CubeControl::WaitForDestroy.clear();
        LevelGenerator::NowIsGenerateGraph = false;
        content::registerLevelScene(engine);
    }

    // Plays level file `fixture` with character `who`: the scene loads and its first frame
    // places the cells.
    CharContr* play(const std::string& fixture, Chars who = Chars::Miner) {
        std::filesystem::copy_file(std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/" + fixture,
                                   dir.file("assets/1.txt"));
        Stats::StatsRead();
        GD::IChangeChar = static_cast<int32_t>(who);
        Stats::StatsWrite();
        engine::Preferences::shared().setInt("Level", 1);
        engine.loadSceneNow(2);
        frames(1);
        return engine::findWithTag("Player")->getComponent<CharContr>();
    }

    // The cell standing at (c, r), or null.
    CubeControl* cellAt(int c, int r) {
        engine::Scene& scene = engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            auto* cube = scene.root(i)->getComponent<CubeControl>();
            if (cube && !scene.root(i)->destroyPending() && cube->CubePos == GridPos{c, r})
                return cube;
        }
        return nullptr;
    }
    char32_t gridAt(int c, int r) const { return LevelGenerator::cubes[size_t(r)][size_t(c)]; }

    // The first enemy that has been released, or null.
    template <class T = Enemy>
    T* released() {
        for (GameObject* o : engine.findAllWithTag("Enemy")) {
            if (auto* e = o->getComponent<T>()) return e;
        }
        return nullptr;
    }

    // The player digs the cell ahead, as the dig button asks.
    void dig(CharContr* hero) {
        hero->StartAnimKopai();
        ASSERT_TRUE(runUntil([&] { return !events("cell").empty(); }, 120));
    }
    // Plays `fixture`, digs the cell ahead of the player and returns the enemy let out (null if
    // none was), with the player in `hero`.
    template <class T = Enemy>
    T* letOut(const std::string& fixture, CharContr*& hero) {
        hero = play(fixture);
        dig(hero);
        frames(1);
        return released<T>();
    }
};

}  // namespace enemy_test
