#pragma once
// The level scene of the level-grid tests with the game's background around the grid, and
// look-ups of what the scenery put on the cells, tiles and background pieces.

#include <map>
#include <string>
#include <vector>

#include "../level/LevelSceneSupport.h"
#include "content/scenes/LevelBackground.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/scenery/FonControl.h"

namespace scenery_test {

struct SceneryTest : level_scene::LevelSceneTest {
    SceneryTest() {
        engine.registerScene("LevelS", 2, [](engine::Scene& s) {
            level_scene::BuildTestLevelScene(s);
            content::buildLevelBackground();
        });
        FonControl::StartGenerateFon = false;
    }

    // What the scenery hands the renderer (the hole shade's map) joins this one; nothing is drawn.
    engine::NullRenderBackend nullRender;
    engine::RenderSystem render{&nullRender};

    static std::vector<std::string> Names(engine::GameObject* o) {
        std::vector<std::string> out;
        auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
        if (!r) return out;
        for (const auto& m : r->sharedMaterials()) out.push_back(m ? m->name : "(none)");
        return out;
    }
    std::vector<std::string> CellNames(int c, int r) {
        CubeControl* cell = Cell(c, r);
        return cell ? Names(cell->gameObject()) : std::vector<std::string>{};
    }
    std::vector<std::string> TileNames(int c, int r) {
        CubeControl* cell = Cell(c, r);
        return cell ? Names(cell->gameObject()->find("BG")) : std::vector<std::string>{};
    }
    engine::GameObject* Piece(const std::string& path) {
        engine::GameObject* root = Root("Background");
        return root ? root->find(path) : nullptr;
    }
    // Every tree holder of the background.
    std::vector<engine::GameObject*> TreeHolders() {
        std::vector<engine::GameObject*> out;
        std::vector<engine::GameObject*> open{Root("Background")};
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            if (!o) continue;
            auto* fon = o->getComponent<FonControl>();
            if (fon && fon->Fon == FonControl::TreeParent) out.push_back(o);
            for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
        }
        return out;
    }
};

}  // namespace scenery_test
