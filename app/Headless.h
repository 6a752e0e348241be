#pragma once
// The headless driver: the same game as the window, on a virtual clock and a virtual screen,
// with null backends, fed by an input script and reporting through the trace.

#include <ostream>

#include "app/Options.h"
#include "app/Session.h"

namespace app {

// Runs one headless game, or with --replay a recording frame for frame. Returns the process
// exit status (0, or 2 for a bad script or recording).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
