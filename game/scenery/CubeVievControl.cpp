#include "game/scenery/CubeVievControl.h"

#include "engine/core/GameObject.h"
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
    if (!cube || !TurnsFaceUp(cube->TypeCube)) return;
    // Forward (+z) onto world up (+y) by the shortest way: -90 degrees about x.
    gameObject()->setRotation(engine::fromToRotation({0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}));
}

void CubeVievControl::BrokeMe() {
    // The broken material arrives with the cell looks; nothing to switch yet.
}
