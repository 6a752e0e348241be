#include "game/scenery/HoleShade.h"

#include "engine/core/GameObject.h"
#include "engine/render/OcclusionMap.h"
#include "game/scenery/BackdropCover.h"

namespace {
// The scene's map: cells report to it from their start step on, after its creation step.
engine::Ref<engine::OcclusionMap>& current() {
    static engine::Ref<engine::OcclusionMap> map;
    return map;
}
}  // namespace

void HoleShade::awake() {
    setWantsUpdate(false);
    auto* map = gameObject()->addComponent<engine::OcclusionMap>();
    // Texel (c, r) is the cell at column c, row r, whose square spans x from c - 0.5 and y
    // from -r + 0.5 downwards.
    map->reset(kCells, kCells, {-0.5f, 0.5f}, 1.f);
    map->depth = depth;
    map->fadeStart = fadeStart;
    map->fadeEnd = fadeEnd;
    for (int r = 0; r < kCells; ++r) {
        for (int c = 0; c < kCells; ++c) map->setCovered(c, r, BackdropCover::Stands({c, r}));
    }
    current() = map;
}

void HoleShade::CellAt(GridPos at, bool stands) {
    if (engine::OcclusionMap* map = current().get()) map->setCovered(at.x, at.y, stands);
}
