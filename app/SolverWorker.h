#pragma once
// The level solver's game processes. The game keeps its state in class-level fields, coroutines
// and the collision world, so a state is kept the one way that keeps all of it: a process
// stopped at that state. fork() copies it in a fraction of a millisecond, sharing all memory
// until it is written (a waiting process costs about 0.2 MB of its own).
//
// The solver (the coordinator) forks one root process, which starts the level (SolverPlay) and
// plays up to the first decision point; from then on every game process waits on its own socket
// for one command:
//
//   spawn PATHS   for each path (a list of moves), in order: fork a child that plays the path
//                 from this state and then waits, as the keeper of the state it reached; hand
//                 the coordinator the child's report and its socket (passed with SCM_RIGHTS);
//                 then "done". One child plays at a time, so a process uses one core. With
//                 "last here", the process plays the last path itself instead of forking for
//                 it, and keeps that state on its own socket: its own state is let go.
//
// Why a process is let go as soon as it is no longer needed: the kernel links every process to
// the memory records of all its living ancestors, so a fork costs more the more ancestors are
// still alive (about 0.15 ms each here, against 1 ms for the fork itself). The coordinator keeps
// only a few ancestors on each line (LevelSolver.h).
//
// A process whose socket closes (the coordinator let it go, or is gone) exits at once. Processes
// reparented by the exit of their parent go to the coordinator, which reaps them (it is the
// subreaper of its process tree). Game processes ignore Ctrl+C: the coordinator stops them.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SolverPlay.h"
#include "app/SolverState.h"

namespace app {

struct WorkerReply {
    enum Kind : uint8_t { Child = 2, Done = 3, Root = 4, Failed = 5 };
    Kind kind = Failed;
    uint32_t path = 0;   // Child: which path of the spawn
    bool ok = false;     // Child: the path was played (false: the child failed)
    bool here = false;   // Child: played by the process spawning, which now keeps its state
    MoveReport report;   // Child, Root: the state reached
    int fd = -1;         // Child: the socket of the process that keeps the state
    int goldTotal = 0;   // Root
    std::vector<ProofFinding> proof;  // Root: gold that can never be taken
    std::string problem;  // Failed: why the level could not be started
};

// Forks the root game process on `start`; returns its pid (or -1) and its socket in `fd`.
pid_t startRootProcess(const SolverStart& start, int& fd);
// Sends a spawn command; false when the process is gone.
bool sendSpawn(int fd, const std::vector<std::vector<SolverMove>>& paths, bool lastHere = false);
// Reads one reply (blocking); false when the process is gone or the message is broken.
bool receiveReply(int fd, WorkerReply& reply);

}  // namespace app
