#pragma once
// The headless driver: the same game as the window, on a virtual clock and a virtual screen,
// with null backends, fed by an input script and reporting through the trace.

#include <ostream>
#include <string>

#include "app/Options.h"

namespace app {

// Runs one headless game. Returns the process exit status (0, or 2 for a bad script).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

// Where the level files are when --assets does not say: beside an installed game its
// PREFIX/share/grubdelve/levels, else the source tree's assets/levels (a build-tree run).
std::string defaultAssetDir();
// Sets the folders from the options, the environment or the defaults.
void applyPaths(const Options& options);
// What every run does first, window or not: the folders, the random seed, a clean input.
void prepareRun(const Options& options);

}  // namespace app
