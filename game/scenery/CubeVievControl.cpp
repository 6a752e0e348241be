/*
 * Gives a cell its turn and materials when it starts, going by the type in its CubeControl, or by
 * ShownKind when the object has none. Afterwards update only moves the texture of a scrolling
 * look, and BrokeMe puts on the broken material that start loaded.
 */
#include "game/scenery/CubeVievControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/CubeControl.h"
#include "game/scenery/CellSides.h"
#include "game/scenery/SceneryMaterials.h"

namespace {
constexpr std::array<const char*, 1> kStoneList{CubeVievControl::kStoneName};
}  // namespace

bool CubeVievControl::TurnsFaceUp(int32_t typeCube) {
    switch (typeCube) {
        case CubeControl::Grass_A:
        case CubeControl::GrasWithBomb_C:
        case CubeControl::DontDestroy_X:
        case CubeControl::Lava_L:
        case CubeControl::BrokenDontDestroy_Z:
            return true;
        default:
            return false;
    }
}

size_t CubeVievControl::RandomIndex(size_t count) {
    // The callers use the result as an index at once, so `count` must be at least 1.
    return static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(count)));
}

std::shared_ptr<engine::Material> CubeVievControl::PickFrom(std::span<const char* const> names) {
    materialsForChange = LoadMaterials(folder, names);
    return materialsForChange[RandomIndex(materialsForChange.size())];
}

void CubeVievControl::SetMaterials(std::vector<std::shared_ptr<engine::Material>> list) {
    WearMaterials(rend.get(), std::move(list));
}

void CubeVievControl::start() {
    folder = MaterialFolder();
    auto* cube = gameObject()->getComponent<CubeControl>();
    const int32_t kind = cube ? cube->TypeCube : ShownKind;
    // A negative kind leaves the object as it was: no turn, no materials and no entry in
    // CellSides.
    if (kind < 0) return;
    rend = gameObject()->getComponent<engine::MeshRenderer>();
    if (TurnsFaceUp(kind)) {
        gameObject()->setRotation(FaceUpTurn());
    }
    switch (kind) {
        case CubeControl::Grass_A:
        case CubeControl::GrasWithBomb_C:
            SetMaterials({PickFrom(kDirtNames), LoadMaterial(folder, kGrassName)});
            break;
        case CubeControl::DontDestroy_X:
            materialsForChange = LoadMaterials(folder, kStoneList);
            SetMaterials({materialsForChange[0]});
            break;
        case CubeControl::Lava_L:
            scrol = true;  // keeps the template's own material
            break;
        case CubeControl::BrokenDontDestroy_Z:
            break;  // keeps the template's own material
        case CubeControl::BrokenDirt_T: {
            // The name is picked rather than a material, so that the whole and the broken look
            // come from the same dirt.
            const std::string name = kDirtNames[RandomIndex(kDirtNames.size())];
            SetMaterials({LoadMaterial(folder, name)});
            BrokenMaterial = LoadMaterial(folder, name + kBrokenSuffix);
            break;
        }
        default:
            SetMaterials({PickFrom(kDirtNames)});
            break;
    }
    setWantsUpdate(scrol);  // only a scrolling look has anything to do each frame
    // Has to follow the turn above: Add compares the cube's rotation with the one its mesh was
    // offered for.
    CellSides::Add(GridPosOf(gameObject()->position()), rend.get());
}

engine::Quat CubeVievControl::FaceUpTurn() {
    // A quarter turn about the x axis, taking +z to +y and so +y to -z.
    return engine::fromToRotation({0.f, 0.f, 1.f}, {0.f, 1.f, 0.f});
}

void CubeVievControl::update() {
    if (!scrol) return;
    offset += engine::Time::deltaTime() * ScrolSpeed;
    // Keeps only the fraction: 3.4 after a long frame becomes 0.4, and the value stays small
    // enough to keep its precision.
    if (offset > 1.f) offset -= std::floor(offset);
    engine::MeshRenderer* r = rend.get();
    if (engine::Material* m = r ? r->material() : nullptr) {
        m->setTextureOffset(engine::Material::kMainTexture, {0.f, offset});
    }
}

void CubeVievControl::BrokeMe() {
    engine::MeshRenderer* r = rend.get();
    // start loads BrokenMaterial for BrokenDirt_T alone, so without it a cell keeps its look.
    if (r && BrokenMaterial) r->setSharedMaterial(BrokenMaterial);
}
