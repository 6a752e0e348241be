#pragma once
// What the level solver can prove about gold that can never be taken, from the grid rows as the
// game holds them. Each proof over-approximates what the player could ever do, so a gold piece it
// names is out of reach in every play (a revive through an advert aside, which puts the player
// back at the start):
//
//   sealed    the gold's cell and the eight cells round it lie outside every place the player
//             could ever get to, even if every cell that can go went: stone, lava and (with no
//             dynamite ever in reach) cracked stone close it off. Blasts cannot carry the player
//             through a wall, and a gold piece stays where its cell was.
//   one way   the level has no ladder, so the player never climbs: a place can only be left
//             sideways or downwards. Two gold pieces neither of which can be reached from the
//             other that way cannot both be taken; one that cannot be reached so from where the
//             player stands cannot be taken at all.
//
// "Could get to" ignores gravity, digging, timing and enemies: any cell that is not a wall counts
// as passable, so the proofs never call a winnable level unwinnable. The search uses the same
// proofs on every state it reaches, to drop states from which the level can no longer be won.

#include <string>
#include <vector>

#include "game/level/Grid.h"

namespace app {

// A state of the level as the proofs read it.
struct ProofInput {
    const GridRows* rows = nullptr;
    GridPos player;
    std::vector<GridPos> gold;  // gold still to take: in G cells and lying free
    bool dynamiteInHand = false;  // carried, or burning somewhere now
    std::vector<GridPos> dynamiteLying;  // dynamite pickups freed from their cells
};

struct ProofFinding {
    GridPos gold;
    std::string why;  // one sentence for the level maker
};

// The gold that can never be taken from this state; empty when the proofs find none.
std::vector<ProofFinding> proveUnreachableGold(const ProofInput& in);

}  // namespace app
