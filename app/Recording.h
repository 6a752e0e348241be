#pragma once
// A recording of a window run: what a replay needs to start the same way, then every frame the
// run played with its real length and the input fed in it, as input script lines. Text, one
// item a line:
//
//     grubdelve-recording 1 0.1.0          format, then the version of the game that recorded it
//     level 3                              or "level menu": started in the main menu; or
//                                          "level grid HEX SEASON [NAME]": the level of this
//                                          text (hex), summer or winter, named NAME (hex), as
//                                          a test play in the level workshop played it
//     character 1                          or "character none": the remembered one
//     seed 1
//     size 1280 720                        the screen in pixels at the start
//     quality 3
//     adverts house                        the house panels were on screen (else "adverts script")
//     save 0001000000ff...                 the save file's bytes in hex, or "save none"
//     levelfile NAME HEX                   optional, once for each file of <data dir>/levels
//                                          (the player's levels and their proofs): its name
//                                          and bytes, both in hex
//     edit FILE HEX PROOF                  optional: the run began in the level workshop on the
//                                          file FILE (--edit, as it was given), with these bytes
//                                          and its proof's (each in hex, or "none")
//     preferences 6c6576656c3d33...        the preferences file's bytes, or "preferences none"
//     frame 0.016683                       a frame and its real length in seconds
//     0.016683 key Right down              input fed in that frame: script lines at its time
//     frame 0.016702
//     ...
//     end 5321                             the number of frames (absent when the run was cut off);
//                                          "end 5321 closed": then the window was closed
//
// Numbers are written to round-trip exactly, so a replay steps the very lengths the run had.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

struct Recording {
    static constexpr int kFormat = 1;
    static constexpr const char* kMagic = "grubdelve-recording";

    std::string gameVersion;
    std::optional<int> level;      // none: the run began in the main menu (or on a grid)
    // The level's text when the run began on a level of the workshop (levelText), with its
    // season and name.
    std::optional<std::string> levelText;
    bool winter = false;
    std::string levelName;
    std::optional<int> character;  // none: the save file's choice
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    int quality = 3;
    // The adverts were the house panels, which a replay shows again (they take the clicks and
    // keys they took); else only the scripted stand-in served.
    bool housePanels = false;
    std::optional<std::string> save;         // the save file's bytes; none: no save file yet
    // The files of the player's levels folder at the start, by name.
    std::vector<std::pair<std::string, std::string>> levelFiles;
    // The level file the run began editing, and what it and its proof held then.
    struct EditStart {
        std::string path;  // as --edit gave it
        std::optional<std::string> bytes;
        std::optional<std::string> proof;
    };
    std::optional<EditStart> edit;
    std::optional<std::string> preferences;  // the preferences file's bytes; none: no file

    struct Frame {
        double length = 0.0;
        std::vector<ScriptEvent> events;
    };
    std::vector<Frame> frames;
    bool complete = false;  // it had its "end" line
    bool closed = false;    // the run ended by the window's closing after its last frame
    // The number of the last line when it was cut off (the file ends without a line end, as a
    // game killed while writing it leaves it): that line is not read. 0: the file ends whole.
    int cutLine = 0;
};

// This game's version, the one a recording must carry to be replayed.
const char* gameVersion();

// The lines before the first frame.
void writeRecordingHeader(std::ostream& out, const Recording& r);
// One frame line and the lines of its events, whose times are `clock` (the frame's end).
void writeRecordingFrame(std::ostream& out, double length, double clock, const std::vector<ScriptEvent>& events);
void writeRecordingEnd(std::ostream& out, long frames, bool closed);

// An event as an input script line (without its line end), the time written exactly.
std::string scriptLine(const ScriptEvent& ev);

// The longest recording a replay reads (as long as the longest script), and so the most a
// window game writes into one: some four hours of play at 60 frames a second. A longer file,
// or an endless one (a pipe), is refused once this much has been read.
inline constexpr size_t kMaxRecordingBytes = 16u << 20;
// The most bytes the start items "save" and "preferences" hold: what the game reads of each.
inline constexpr size_t kMaxRecordedSaveBytes = 1u << 20;

struct RecordingParse {
    std::optional<Recording> recording;
    std::string error;  // one line for the user when there is no recording
};
// Reads a whole recording; a wrong line is named as "FILE:LINE: expected ...", a recording of
// another format or game version is refused with what it is. A last line without its line
// end is the end of a recording cut short, not read (see cutLine).
RecordingParse parseRecording(std::istream& in, const std::string& fileName);
// Reads the file (a pipe or a device too, up to kMaxRecordingBytes) and then parses it; a
// file that cannot be read is refused with what is wrong with it ("it is a folder, not a file").
RecordingParse readRecordingFile(const std::string& fileName);

}  // namespace app
