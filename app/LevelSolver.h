#pragma once
// The level solver: finds a winning play of a level by playing the real game (SolverPlay in the
// game processes of SolverWorker.h), never a model of its rules.
//
// The search. A state is a decision point of the game; its moves are those of SolverMove.h
// worth trying there (walk or climb where the way is open, dig where a cell can be dug, put a
// bomb where one can go, switch with two kinds, wait while something moves). It is best-first
// on  frames so far / 60 + kGuideWeight * guide  (SolverMap), in rounds: each round takes the
// kRound best states, plays every move from each (up to `jobs` states at once, one core each),
// and only then files the new states, in a fixed order. So the search, and its answer, do not
// depend on how many jobs ran it. States the game reports as the same (the grid, the
// character's cell and facing, the inventory, the gold, what was released where; with anything
// on its way, such as a burning fuse, also the frame) are tried once, by the quickest play that
// reached them; states that died, and states from which some gold can no longer be taken
// (SolverProof), are dropped. After the first win the search goes on for a while (half as many
// rounds as the first win took, at least kImproveRounds) for a quicker one, dropping states whose
// frames plus bound (SolverMap) cannot beat it; when nothing is left to try, the win is the
// quickest at this grain.
//
// Each state is kept by a waiting game process; at most `keep` of them wait at once (the least
// recently used go), and a state whose process has gone is played again from its nearest kept
// ancestor, which the game's determinism makes the same state (the solver checks that it is).

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "app/SolverPlay.h"
#include "app/SolverProof.h"
#include "app/SolverState.h"

namespace app {

struct SolveProgress {
    long states = 0;      // moves played so far
    int bestGold = 0;     // the most gold any play has taken
    int goldTotal = 0;
    double seconds = 0.0;
    bool found = false;   // a win is known; the search looks for a quicker one
};

struct SolveOptions {
    SolverStart start;
    double seconds = 120.0;  // the budget
    int jobs = 1;
    int keep = 400;          // game processes kept waiting at most
    const std::atomic<bool>* cancel = nullptr;  // set from outside: stop with what is known
    std::function<void(const SolveProgress&)> progress;  // about twice a second
};

struct SolveResult {
    enum class Outcome { Found, NotFound, Unwinnable, Broken };
    Outcome outcome = Outcome::Broken;
    std::vector<PlayedMove> play;     // the win, or the play that took the most gold
    std::vector<SolverInput> inputs;  // that play's input
    int frames = 0;                   // the frame of the win, or where the play ends
    double playSeconds = 0.0;         // the game time then
    int goldTotal = 0;
    int bestGold = 0;
    std::string stopped;  // NotFound: why the search stopped
    std::string problem;  // Broken: why the level could not be played
    std::vector<ProofFinding> proof;  // Unwinnable: the gold that can never be taken
    long states = 0;
    double seconds = 0.0;
    double firstWin = 0.0;   // Found: the seconds the search took to its first win
    long replayed = 0;       // states played again from a kept ancestor
    long replayedMoves = 0;  // the moves that took
    int unsteady = 0;  // states played again that came out different (the game is deterministic: 0)
};

inline constexpr float kGuideWeight = 3.f;
inline constexpr int kRound = 16;
inline constexpr int kImproveRounds = 40;
inline constexpr int kCheckpointEvery = 8;

SolveResult solveLevel(const SolveOptions& options);

}  // namespace app
