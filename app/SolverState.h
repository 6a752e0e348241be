#pragma once
// What the level solver's game processes report about the game they play: a state at a decision
// point (between two moves) and the input a move gave. Plain data, sent between processes as
// bytes, so every field is of fixed size.

#include <cstdint>
#include <type_traits>

#include "app/SolverMove.h"

namespace app {

// One input a move gave, in the frame it went in (frames count from 1, the first frame of the
// run): an axis value or a button press.
struct SolverInput {
    enum What : uint8_t { AxisHorizontal, AxisVertical, Dig, Bomb, Switch };
    int32_t frame = 0;
    uint8_t what = AxisHorizontal;
    int8_t value = 0;  // the axis value
};
inline constexpr int kMaxMoveInputs = 6;

struct SolverState {
    uint64_t key = 0;        // equal for states the search takes as the same
    int32_t frame = 0;       // the frame the state was reached in
    float seconds = 0.f;     // game time then; for a win, the time of the win as the trace tells it
    int32_t goldLeft = 0;    // gold still to take
    int32_t col = 0;         // the character's cell
    int32_t row = 0;
    float guide = 0.f;       // seconds the rest may take, roughly (SolverMap)
    int32_t bound = 0;       // frames the rest takes at least (SolverMap)
    SolverMoveSet moves = 0; // the moves worth trying from here
    uint8_t won = 0;
    uint8_t dead = 0;
    uint8_t hopeless = 0;    // some gold can never be taken from here (SolverProof)
};

// One move played, or a path of moves (the state and play of its last move).
struct MoveReport {
    SolverState state;
    PlayedMove played;
    int32_t pid = 0;  // the game process that holds the state now
    uint8_t inputCount = 0;
    SolverInput inputs[kMaxMoveInputs];
};

static_assert(std::is_trivially_copyable_v<MoveReport>);

}  // namespace app
