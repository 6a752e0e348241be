#include "game/scenery/CubeVievControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CubeControl.h"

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

void CubeVievControl::start() {
    auto* cube = gameObject()->getComponent<CubeControl>();
    if (!cube) return;
    scrol = cube->TypeCube == CubeControl::Lava_L;
    if (!TurnsFaceUp(cube->TypeCube)) return;
    gameObject()->setRotation(FaceUpTurn());
}

engine::Quat CubeVievControl::FaceUpTurn() {
    return engine::fromToRotation({0.f, 0.f, 1.f}, {0.f, 1.f, 0.f});
}

void CubeVievControl::update() {
    if (!scrol) return;
    offset += engine::Time::deltaTime() * ScrolSpeed;
    if (offset > 1.f) offset -= std::floor(offset);
    auto* rend = gameObject()->getComponent<engine::MeshRenderer>();
    if (engine::Material* m = rend ? rend->material() : nullptr) {
        m->setTextureOffset(engine::Material::kMainTexture, {0.f, offset});
    }
}

void CubeVievControl::BrokeMe() {
    auto* rend = gameObject()->getComponent<engine::MeshRenderer>();
    if (rend && BrokenMaterial) rend->setSharedMaterial(BrokenMaterial);
}
