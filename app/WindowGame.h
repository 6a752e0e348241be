#pragma once
// The window game: the same engine, systems and content as the headless driver, on the
// desktop window with the OpenGL renderer, driven by real time.

#include <memory>
#include <ostream>

#include "app/Options.h"
#include "app/Recording.h"

namespace engine {
class FileOut;
}

namespace app {

// Plays in a window until it is closed (or --frames / --seconds have passed). With
// --screenshot FILE it renders --frames frames (30 by default) on the virtual clock of
// --fps, as the headless driver would, writes the last one as PNG and exits; that mode
// neither reads nor writes the remembered window settings, so its pictures repeat.
// Returns the exit status: 2 with one line on `err` when there is no display.
int runWindow(const Options& options, std::ostream& out, std::ostream& err);

class Recorder;

// Shared with the game in a web page (app/web), which starts as the window game does.
//
// Says which font files could not be opened, and false when none could: a game without a
// font would show no text at all.
bool tellFont(std::ostream& err);
// Makes the recording file (FILE of --record, or a new one in the recordings folder, whose
// oldest then go) and starts the recorder on it. Without a recordings folder the game still
// plays, unrecorded; a --record FILE that cannot be written: false, the game does not start.
bool startRecording(const Options& o, const Recording& header, Recorder& recorder,
                    std::unique_ptr<engine::FileOut>& file, std::ostream& err);

}  // namespace app
