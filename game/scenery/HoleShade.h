#pragma once
// The soft shadow along the border of every hole in the grid. A hole shows the backdrop tiles a
// cell's depth behind the cells' fronts; this keeps an occlusion map (engine::OcclusionMap) with
// one texel per grid cell, covered where a cell stands, and the backdrop materials receive it:
// a tile darkens towards the cells standing around it and keeps its own look in the middle of
// a hole, so a dug shape, or a cave the level file leaves open, shows at once.
//
// BackdropCover, to which the cells report, passes on where cells stand and go. The map covers
// kCells x kCells cells from (0, 0) (levels stay below 100 rows and columns); outside it, the
// nearest edge texel holds.

#include "engine/core/Component.h"
#include "game/level/Grid.h"

class HoleShade : public engine::Behaviour {
public:
    static constexpr int kCells = 100;
    // The shade at a hole's border: how much of the light goes where the cover is whole, and
    // the cover (between 0 and 1; a straight border reads 0.5, an inner corner 0.75) over
    // which it grows from nothing.
    float depth = 0.45f;
    float fadeStart = 0.1f;
    float fadeEnd = 0.65f;

    // Makes the map, with the cells that stand already.
    void awake() override;

    // Whether a cell stands at `at` now; a no-op while no shade is in the scene.
    static void CellAt(GridPos at, bool stands);
};
