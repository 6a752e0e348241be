#pragma once
// The headless driver: the same game as the window, on a virtual clock and a virtual screen,
// with null backends, fed by an input script and reporting through the trace.

#include <ostream>

#include "app/Options.h"
#include "app/Session.h"

namespace app {

// Runs one headless game. Returns the process exit status (0, or 2 for a bad script).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
