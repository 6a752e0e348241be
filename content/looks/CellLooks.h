#pragma once
// The looks of the cells as their templates make them: every kind of cell gets a mesh and a
// material, so a level reads at a glance. Dirt, grass, stone and the backdrop wear the
// scenery's materials (content/looks/SceneryLooks.h), among which the look behaviours pick as
// the cells start (CubeVievControl, BGviev); cracked stone and lava have looks of their own.
// What a cell hides looks like dirt; what it lets go (a gold piece, stairs, spikes, a flame)
// has a model of its own that shows once it is released. Each cell's background tile "BG" is
// a darker backdrop quad behind the cell, left standing when the cell goes.
//
// The looks sit on the cell object itself (and on the children the template already has), so
// the children's order, which the cells rely on, stays as the template made it. Cells that
// their look behaviour turns face-up get a mesh and a backdrop turned the other way, so on
// screen every cell shows the same faces: the grass cap on top, the texture upright.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content {

// The main colours of the cells' own looks (before light), for whoever checks a picture of a
// level; the scenery's looks, and cracked stone's, are in their pictures.
struct CellPalette {
    static const engine::Vec4 kLava, kGold, kStairs, kSpikes, kFlame;
};

// Gives the cell object of kind `typeCube` (a CubeControl::Cubes value), as its template built
// it, its mesh and materials, its backdrop and the models of what it holds.
void addCellLook(engine::GameObject* cell, int32_t typeCube);
// Places a part of a cell (its backdrop, a sign on its face) at `at` in the cell's frame as it
// would stand in an unturned cell, when the cell's look turns it face-up (`turned`).
void placeAsUnturned(engine::GameObject* part, const engine::Vec3& at, bool turned);
// Only the cell's own mesh and materials (no backdrop, no models of what it holds): the level
// workshop's picture of a cell, which its look behaviour dresses as the level's cells.
void addCellBody(engine::GameObject* cell, int32_t typeCube);
// The picture on the front of a cell of that kind as the template makes it, from the scenery's
// folder "" or "/Winter" (dirt for what a cell hides; the grass cap is on top of it).
std::shared_ptr<engine::Texture> cellFaceTexture(int32_t typeCube, const std::string& folder);

// The template "BackTile": a backdrop tile on its own, as a cell has one behind it, for the
// cells a level file leaves open (BackFill).
engine::GameObject* buildBackTile();

}  // namespace content
