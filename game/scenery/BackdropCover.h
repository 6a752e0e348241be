#pragma once
// Backdrop tiles that no camera can see are not drawn. A tile stands 0.02 behind the back of
// its cell; while its own cell and all eight cells around it stand, every line of sight to the
// tile passes through the front or a side of one of those nine cubes first, so the depth test
// would reject all of its pixels anyway. Such a tile's renderer is switched off, and back on
// as soon as one of the nine cells goes. On a software renderer this saves rasterising a
// second layer behind most of the screen; the picture stays the same, pixel for pixel.
//
// Cells report that they stand from their start step until their destruction begins; tiles
// report where they are from their start step until they go. Positions are grid positions
// (Grid.h). The bookkeeping is the scene's: it empties as its objects go. The shade along the
// holes' borders (HoleShade) follows the same reports.

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Grid.h"

class BackdropCover {
public:
    static void CellStands(GridPos at);
    static void CellGone(GridPos at);
    static void AddTile(GridPos at, engine::MeshRenderer* tile);
    static void RemoveTile(GridPos at, const engine::MeshRenderer* tile);

    // True while the cell at `at` and its eight neighbours all stand.
    static bool Covered(GridPos at);
    // True while a cell stands at `at`.
    static bool Stands(GridPos at);

    // Off: every tile is drawn (for comparing pictures); on again: covered tiles are left out.
    static void SetEnabled(bool on);
    static bool Enabled();
};
