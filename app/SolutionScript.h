#pragma once
// A solver's play as an input script for the headless driver, and the check that it wins.
//
// The script holds the plan lines ("#> R 3", as the shipped replays' plans read) and then one
// timed line per input, at the frame the solver gave it: frame k at 60 frames a second is
// written as k / 60 seconds rounded down to the microsecond, which the driver feeds in frame k.
// A last line at the frame of the win keeps the run going until the win menu has saved.
//
// The check plays the script as `grubdelve --headless --level N --assets DIR [--char C] --script
// FILE` does, in a fresh data folder of its own, and reads the trace as scripts/replay.py does:
// the win menu, the gold count at 0, the save with one more level open, and no death.

#include <optional>
#include <string>
#include <vector>

#include "app/SolverPlay.h"
#include "app/SolverState.h"

namespace app {

// The timed script lines of a play's input, ending at `endFrame`.
std::vector<std::string> timedLines(const std::vector<SolverInput>& inputs, int endFrame, int fps);
// "0.216666": frame k's time, rounded down to the microsecond.
std::string frameTime(int frame, int fps);

// The whole script file: `header` comment lines, the plan lines, the timed lines.
std::string solutionScript(const std::vector<std::string>& header, const std::vector<std::string>& plan,
                           const std::vector<std::string>& timed);

struct ScriptVerdict {
    bool won = false;
    double seconds = 0.0;  // game time of the win
    std::string text;      // "wins at 4.43 s", or what went wrong
};

// Plays `script` headless from a fresh data folder on the level `start` names (its dataDir is
// not used) and judges the trace.
ScriptVerdict checkScript(const SolverStart& start, const std::string& script);
// Judges a trace (JSON lines) as the check does.
ScriptVerdict judgeTrace(const std::string& trace);

}  // namespace app
