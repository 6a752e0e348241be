#pragma once
// The level solver's two estimates of how far a state is from a win, read from the grid rows as
// the game holds them. Neither plays anything: they only order and bound the search, and every
// play the solver reports was played by the real game.
//
//   guide  seconds to the nearest gold piece over a rough map of the cells (walk 0.5 s a cell,
//          dig and walk 0.75, climb only on ladders, drop through gaps, go down through dirt
//          only at the cost of a bomb or a collapse), plus a fixed share for each further
//          piece, and a large one for each piece the map cannot reach from here at all. It
//          points the search at the gold; it may be wrong either way.
//   bound  frames the rest of any win must still take: the character walks and climbs one cell
//          in 30 frames, one direction at a time, and touches a gold piece once its capsule
//          meets the piece. It never says more than the truth, so a state whose frames plus
//          bound reach the best win found can be dropped.

#include <vector>

#include "engine/core/Math.h"
#include "game/level/Grid.h"

namespace app {

struct MapInput {
    const GridRows* rows = nullptr;
    engine::Vec3 player{0.f};   // the character's world position (its feet)
    std::vector<GridPos> gold;  // gold still to take
    int bombs = 0;              // bombs and dynamite in hand or burning
    bool dynamite = false;      // dynamite in hand
    bool bombsToFind = false;     // pickups or hidden bombs left in the level
    bool dynamiteToFind = false;  // dynamite pickups or hidden dynamite left in the level
    float cellsPerSecond = 2.f;  // walking and climbing
    int fps = 60;
};

// Seconds; large when the map finds no way to any gold.
float guideSeconds(const MapInput& in);
// Frames; 0 with no gold left.
int boundFrames(const MapInput& in);

}  // namespace app
