#pragma once
// `grubdelve level check|graph|path`: the level maker's tools. They read level files exactly as
// the level scene does (game/level/LevelFile.h) and build the graph with the game's own rules.
//
//   level check FILE...      every problem as FILE:LINE:COLUMN: message on standard output;
//                            exit 1 when any file has one, 0 otherwise
//   level graph FILE         the graph over the file's rows, as the graph diagnostic writes it
//   level path FILE START FINISH [--enemy-count N]
//                            one search from START to FINISH (vertex names), frame by frame
//   level solve FILE ...     a winning play found with the real game (SolveTool.h)
//
// graph and path take the grid characters as they stand, so the "s" and "p" that destruction
// leaves may appear; they refuse only what the game cannot read at all (not UTF-8, too many
// rows or columns), with the problem on standard error and exit status 1. Usage errors exit 2.

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "level".
int levelToolMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
