#pragma once
// The `grubdelve` command: the window game, the headless driver and the tools.

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Runs the command for `args` (without the program name); returns the exit status.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
