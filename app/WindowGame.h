#pragma once
// The window game: the same engine, systems and content as the headless driver, on the
// desktop window with the OpenGL renderer, driven by real time.

#include <ostream>

#include "app/Options.h"

namespace app {

// Plays in a window until it is closed (or --frames / --seconds have passed). With
// --screenshot FILE it renders --frames frames (30 by default) on the virtual clock of
// --fps, as the headless driver would, writes the last one as PNG and exits; that mode
// neither reads nor writes the remembered window settings, so its pictures repeat.
// Returns the exit status: 2 with one line on `err` when there is no display.
int runWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
