#pragma once
// The headless driver's input script: one timed event a line, times in real seconds since the
// start, '#' starts a comment.
//
//     1.50 axis Horizontal -1
//     2.00 key Escape                   (a press; key Right down / key Right up hold a key)
//     2.10 click Canvas/PlayButtoms/BombButton    (%XX for a space in a name, as for type)
//     2.20 slide MainMenu/Settings/Qality/QalitySlider 4
//     3.00 pointer 0 down 120 80        (then drag X Y, up [X Y])
//     4.00 advert rewarded loaded
//     4.50 device gamepad               (the device last used, for a stick or a Back button)
//     5.00 screen 1920 1080             (the window was resized)
//     5.50 wheel 1 640 360              (the mouse wheel: notches, away from the player > 0)
//     6.00 type my cave                 (text typed; %XX for a byte that is no plain letter)
//     6.10 drop /home/me/cave.txt       (a file dropped on the window; %XX as for type)
//     7.00 cell 3 2                     (the level workshop: a click on a grid cell with
//     7.10 drag 1 1 6 3                  the current tool; a press, move and release)
//     9.00 quit

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Kind { Axis, Key, Click, Slide, Pointer, Advert, Device, Screen, Wheel, Type, Drop, Cell, Drag, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    int line = 0;
    std::string name;   // axis name, key name, object path (click, slide), advert kind, the
                        // text typed, the file dropped
    std::string what;   // pointer phase, advert event, "down" or "up" for a held key
    float value = 0.f;  // axis value, slider value, wheel notches
    int pointer = 0;
    float x = 0.f, y = 0.f;  // pointer or wheel position; the screen's width and height
    bool hasPosition = false;
    int col = 0, row = 0, col2 = 0, row2 = 0;  // the workshop's grid cells
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string expected;
    std::string message() const;  // "FILE:LINE: expected ..."
};

// Reads a whole script; on the first bad line returns the error and no events. Events come
// back sorted by time, lines with equal times in file order.
struct ScriptParse {
    std::vector<ScriptEvent> events;
    std::optional<ScriptError> error;
};
ScriptParse parseScript(std::istream& in, const std::string& fileName);

// One line: its words without the comment; no words for a blank line.
std::vector<std::string> scriptWords(std::string line);
// Text as one word of a script line: bytes that are not printable ASCII, '%' and '#' as %XX.
std::string scriptText(const std::string& text);
// The text of such a word; nothing when a '%' is not followed by two hex digits.
std::optional<std::string> scriptTextOf(const std::string& word);

// The event of one line's words; nothing, with what was expected in `expected`, when the
// words are not an event.
std::optional<ScriptEvent> parseScriptWords(const std::vector<std::string>& words, int lineNo, std::string& expected);

}  // namespace app
