#pragma once
// A level scene for the enemy scenarios, as the level scene holds the pieces they need: the
// camera with the shared sound player, the holder of placed bombs, the grid object with the
// three characters under its character holder, every cell from the level file through the
// game's own cell templates. Level files come from tests/fixtures/levels; the data folder is
// fresh, the chosen character stored in it as the character choice does.

#include <string>

#include "content/cells/CellTemplates.h"
#include "content/enemy/EnemyContent.h"
#include "content/player/PlayerContent.h"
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
        engine.registerScene("LevelS", 2, [](engine::Scene&) {
            auto* grid = GameObject::create("Grid");
            auto* generator = grid->addComponent<LevelGenerator>();
            auto* chars = GameObject::create("CharParent");
            content::buildCharacters(chars);
            generator->CharParent = chars;
            content::buildMyMines();
            content::buildLevelCamera();
        });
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
};

}  // namespace enemy_test
