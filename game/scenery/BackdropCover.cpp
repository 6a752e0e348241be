/*
 * Keeps, for each grid position, a count of standing cells and the tile renderers placed there,
 * and switches those renderers off while the three by three block around them is full. Cells and
 * tiles may report in either order, because each arrival looks at the affected tiles again. A
 * cell's coming or going updates the count before CellSides hears of it, since CellSides reads the
 * count back through Stands.
 */
#include "game/scenery/BackdropCover.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/scenery/CellSides.h"
#include "game/scenery/HoleShade.h"

namespace {

struct Place {
    int standing = 0;  // cells standing here (one in a well-formed level)
    std::vector<engine::Ref<engine::MeshRenderer>> tiles;
};

struct State {
    std::unordered_map<uint64_t, Place> places;
    bool enabled = true;
};

State& state() {
    static State s;
    return s;
}

Place* find(GridPos p) {
    auto& places = state().places;
    auto it = places.find(GridKey(p));
    return it == places.end() ? nullptr : &it->second;
}

// Erases an entry that holds neither cells nor tiles. `place` refers into the map, so a caller
// must not touch it afterwards; CellGone takes its result out beforehand.
void forget(GridPos p, const Place& place) {
    if (place.standing == 0 && place.tiles.empty()) state().places.erase(GridKey(p));
}

// Switches the tiles at `p` on or off as the cells around them stand.
void refresh(GridPos p) {
    Place* place = find(p);
    if (!place || place->tiles.empty()) return;
    const bool draw = !state().enabled || !BackdropCover::Covered(p);
    for (const auto& tile : place->tiles) {
        if (engine::MeshRenderer* r = tile.get(); r && r->enabled() != draw) r->setEnabled(draw);
    }
}

// A cell counts towards Covered for its own position and its eight neighbours, so only these nine
// can change.
void refreshAround(GridPos p) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) refresh({p.x + dx, p.y + dy});
    }
}

}  // namespace

void BackdropCover::CellStands(GridPos at) {
    ++state().places[GridKey(at)].standing;
    refreshAround(at);
    HoleShade::CellAt(at, true);
    CellSides::CellChanged(at, true);
}

void BackdropCover::CellGone(GridPos at) {
    Place* place = find(at);
    if (!place || place->standing == 0) return;
    // With two cells reported at one position, the first to go leaves 1 and the place still
    // stands; the guard above keeps the count from dropping below zero.
    const bool stillStands = --place->standing > 0;
    forget(at, *place);
    refreshAround(at);
    HoleShade::CellAt(at, stillStands);
    CellSides::CellChanged(at, stillStands);
}

void BackdropCover::AddTile(GridPos at, engine::MeshRenderer* tile) {
    if (!tile) return;
    state().places[GridKey(at)].tiles.push_back(tile);
    refresh(at);
}

void BackdropCover::RemoveTile(GridPos at, const engine::MeshRenderer* tile) {
    Place* place = find(at);
    if (!place) return;
    auto& tiles = place->tiles;
    // Entries whose renderer no longer exists go too, so they cannot keep the place in the map.
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(),
                               [tile](const auto& t) { return !t.get() || t.get() == tile; }),
                tiles.end());
    forget(at, *place);
}

bool BackdropCover::Stands(GridPos at) {
    const Place* place = find(at);
    return place && place->standing > 0;
}

bool BackdropCover::Covered(GridPos at) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!Stands({at.x + dx, at.y + dy})) return false;
        }
    }
    return true;
}

void BackdropCover::SetEnabled(bool on) {
    if (state().enabled == on) return;
    // Set before the refreshes below, which read it.
    state().enabled = on;
    std::vector<GridPos> withTiles;
    for (const auto& [key, place] : state().places) {
        if (!place.tiles.empty()) {
            withTiles.push_back(GridPosOfKey(key));
        }
    }
    for (GridPos p : withTiles) refresh(p);
}

bool BackdropCover::Enabled() { return state().enabled; }
