#pragma once
// The headless driver: the same game as the window, on a virtual clock and a virtual screen,
// with null backends, fed by an input script and reporting through the trace.

#include <cstdint>
#include <ostream>
#include <string>

#include "app/Options.h"

namespace app {

// The random seed of a run without --seed.
constexpr uint64_t kDefaultSeed = 1;

// Runs one headless game, or with --replay a recording frame for frame. Returns the process
// exit status (0, or 2 for a bad script or recording).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

// Where the level files are when --assets does not say: beside an installed game its
// PREFIX/share/grubdelve/levels, else the source tree's assets/levels (a build-tree run).
std::string defaultAssetDir();
// Sets the folders from the options, the environment or the defaults.
void applyPaths(const Options& options);
// What every run does first, window or not: the folders, the random seed, a clean input.
void prepareRun(const Options& options);

}  // namespace app
