#pragma once
// The headless driver's input script: one timed event a line, times in real seconds since the
// start, '#' starts a comment.
//
//     1.50 axis Horizontal -1
//     2.00 key Escape
//     2.10 click Canvas/PlayButtoms/BombButton
//     2.20 slide MainMenu/Settings/Qality/QalitySlider 4
//     3.00 pointer 0 down 120 80        (then drag X Y, up [X Y])
//     4.00 advert rewarded loaded
//     9.00 quit

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Kind { Axis, Key, Click, Slide, Pointer, Advert, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    int line = 0;
    std::string name;   // axis name, key name, object path (click, slide), advert kind
    std::string what;   // pointer phase, advert event
    float value = 0.f;  // axis value, slider value
    int pointer = 0;
    float x = 0.f, y = 0.f;
    bool hasPosition = false;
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

}  // namespace app
