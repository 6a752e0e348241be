#pragma once
// The moves the level solver plays, at the grain a player thinks in: walk to the next cell left
// or right, climb a cell up or down, dig left or right, put a bomb left or right, switch the
// bomb kind, wait. Each move is carried out in the real game (SolverPlay) by the input a player
// would give: the joystick axes and the action buttons, frame by frame.
//
// A set of moves is a bit mask (bit i for the move of value i). The plan text of a sequence of
// moves is the one the shipped replays' plan lines use ("#> R 3", "#> face L", "#> dig"), so a
// solution reads like a hand-written plan.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class SolverMove : uint8_t {
    Left = 0,
    Right,
    Up,
    Down,
    DigLeft,
    DigRight,
    BombLeft,
    BombRight,
    Switch,
    Wait,
};
inline constexpr int kSolverMoves = 10;

using SolverMoveSet = uint16_t;

constexpr SolverMoveSet moveBit(SolverMove m) { return static_cast<SolverMoveSet>(1u << static_cast<unsigned>(m)); }
inline bool hasMove(SolverMoveSet set, SolverMove m) { return (set & moveBit(m)) != 0; }

// The side a move faces: -1 left, +1 right, 0 for moves without a side.
int moveSide(SolverMove m);
// "R", "dig L", "wait": the short name used in progress and error texts.
std::string moveName(SolverMove m);
// The move of a short name, or nothing.
std::optional<SolverMove> moveFromName(const std::string& name);

// One move as it was played: whether it had to turn the character first, how long it took.
struct PlayedMove {
    SolverMove move = SolverMove::Wait;
    bool turned = false;
    int frames = 0;
    int goldAfter = 0;  // gold still needed when the move ended
};

// The plan lines of a play ("R 3", "face L", "dig", "wait 1.5", ...), without the "#> "
// prefix: runs of the same walk, climb or wait are joined, a turn before a dig or a bomb is its
// own "face" line, and a line that took a gold piece says so in a comment.
std::vector<std::string> planLines(const std::vector<PlayedMove>& play, int goldTotal, int fps);

}  // namespace app
