#pragma once
// `grubdelve level solve FILE [--char N] [--seconds S] [--jobs N] [--out SCRIPT]`: finds a
// winning play of a level with the real game (LevelSolver.h), writes it as an input script, plays
// that script headless from a fresh data folder to check it, and prints its plan.
//
//   exit 0  a win: the script (default NAME.solution.txt in the current folder) and its plan
//   exit 1  no win within the budget (or Ctrl+C): the most gold reached, by which play, and why
//           the search stopped
//   exit 2  a usage error, a level the game cannot read, or a script that failed its check
//   exit 3  the level cannot be won: which gold can never be taken, and why
//
// Progress (states tried, the most gold taken, seconds) goes to standard error: one line that
// rewrites itself on a terminal, else a line a second:
//   solve: 1200 states, gold 2 of 3, 4.5 s
// FILE named N.txt is played as level N of its folder; any other name is played as level 1
// from a copy.

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "level solve".
int solveToolMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
