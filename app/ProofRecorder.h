#pragma once
// Records the test plays of the level workshop, so that a test play that wins leaves its proof:
// the recording of that very game, which `grubdelve --replay` plays to the same win.
//
// A test play starts afresh (PlayedLevel::StartAfresh: the generator seeded, the game clock
// from 0, no input held), so its recording begins as a recording of a run that starts on that
// level does: the start items (the level's text under "level grid", the character, the seed,
// the screen, the quality, the save file and the preferences as they are then), then every
// frame of the test play with its real length and the input lines fed to the game in it, up
// to and with the frame its last gold was taken. That recording goes to the workshop
// (PlayedLevel::KeepProof); a test play left without a win leaves nothing.
//
// Whoever feeds the game hands each line to fed() as it goes in (the script, a replay, the
// window's devices as its recorder writes them); the session calls frameEnded() after every
// frame.

#include <sstream>
#include <vector>

#include "app/Recording.h"
#include "app/Script.h"

namespace app {

class ProofRecorder {
public:
    // Whether the house panels serve the adverts (the window game's recorded runs), as the
    // recording says so its replay shows them again.
    void setHousePanels(bool on) { housePanels_ = on; }
    void fed(const ScriptEvent& ev);
    void frameEnded(double length);

private:
    void begin();
    bool recording_ = false;
    bool housePanels_ = false;
    std::vector<ScriptEvent> pending_;
    std::ostringstream text_;
    long frames_ = 0;
    double clock_ = 0.0;
};

}  // namespace app
