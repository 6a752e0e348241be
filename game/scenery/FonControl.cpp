/*
 * Fits one background piece to the level's grid, once per start. Starting the behaviour launches a
 * routine that waits on the shared flag, reads the grid's size from the level generator and
 * branches by kind of piece. The strips and the floor get materials and a local position; a tree
 * is shown or hidden by a random draw.
 */
#include "game/scenery/FonControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelGenerator.h"
#include "game/scenery/CubeVievControl.h"
#include "game/scenery/SceneryMaterials.h"

bool FonControl::StartGenerateFon = false;

void FonControl::start() { startRoutine(FonGenerate()); }

engine::Routine FonControl::FonGenerate() {
    folder = MaterialFolder();
    // Checked now, then once a frame: with the rows already read the piece fits at once.
    while (!StartGenerateFon) co_await engine::NextFrame();

    const GridRows& rows = LevelGenerator::cubes;
    // Row 0 alone gives the width; without rows both sizes are 0, and row 0 is not read.
    const float width = rows.empty() ? 0.f : static_cast<float>(rows[0].size());
    const float height = static_cast<float>(rows.size());
    switch (Fon) {
        case Left:
            FitStrip(kLeftPosition);
            break;
        case Right:
            FitStrip(kRightPosition + engine::Vec3(width, 0.f, 0.f));
            break;
        case Down:
            if (auto* r = gameObject()->getComponent<engine::MeshRenderer>()) {
                WearMaterials(r, {LoadMaterial(folder, kFonName)});
            }
            // With 10 rows the floor stands at y = 0.5 - 10 = -9.5, the lower edge of the row
            // centred at -9.
            gameObject()->setLocalPosition(kDownPosition - engine::Vec3(0.f, height, 0.f));
            break;
        case TreeParent:
            FitTree();
            break;
    }
}

void FonControl::FitStrip(const engine::Vec3& position) {
    if (auto* r = gameObject()->getComponent<engine::MeshRenderer>()) {
        WearMaterials(r, {LoadMaterial(folder, CubeVievControl::kGrassName), LoadMaterial(folder, kFonName)});
    }
    gameObject()->setLocalPosition(position);
}

void FonControl::FitTree() {
    if (gameObject()->childCount() == 0) return;
    engine::GameObject* tree = gameObject()->child(0);
    const int32_t draw = engine::Random::range(1, 11);
    // A draw of 8 hides the tree; 9 and 10 go on to the size and leaves.
    if (draw < kTreeShowsFrom) {
        tree->setActive(false);
        return;
    }
    tree->setActive(true);
    const float s = engine::Random::range(kTreeMinScale, kTreeMaxScale);
    tree->setLocalScale(engine::Vec3(s));
    if (IsWinter() && tree->childCount() > 0) {
        auto* leaves = tree->child(0)->getComponent<engine::MeshRenderer>();
        // Both lookups may fail, and then the tree keeps the leaves it has.
        auto winter = engine::Registry::get<engine::Material>(kWinterLeaves);
        if (leaves && winter) leaves->setSharedMaterial(winter);
    }
}
