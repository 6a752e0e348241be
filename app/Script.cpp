/*
 * Turns script text into timed events, and writes free text in the one-word form a script line can
 * carry. A line loses its comment, is split into words and is checked against the verb it names;
 * what passes becomes a ScriptEvent, and the code that plays it relies on these checks. The first
 * bad line ends the parse with its place and what was expected, and no events. A good script comes
 * back in time order, which the feeder needs because it stops at the first event not yet due. No
 * state is kept between calls.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/Options.h"
#include "engine/core/Hex.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"

namespace app {
namespace {

// A finite real number, with a leading "+" allowed.
bool parseNumber(const std::string& s, double& out) {
    return parseReal(!s.empty() && s[0] == '+' ? s.substr(1) : s, out);
}

// One that a float holds, as the events keep their values and positions.
bool parseFloatNumber(const std::string& s, double& out) {
    // The bound lets callers cast to float without overflow: 1e39 is a finite double but above
    // float's largest value, about 3.4e38, so it is refused.
    return parseNumber(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// applyScriptEvent tests for "rewarded" and takes any other word as interstitial, so a new kind
// needs a case there too.
const char* const kAdvertKinds[] = {"interstitial", "rewarded"};
const char* const kEvents =
    "an event after the time: axis, key, click, slide, pointer, advert, device, screen, wheel, type, drop, cell, drag or "
    "quit";
const char* const kDevices[] = {"keyboard", "gamepad", "mouse", "touch"};

template <size_t N>
bool oneOf(const std::string& s, const char* const (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* w) { return s == w; });
}

}  // namespace

// A space and '#' are escaped because scriptWords would split or cut there, and '%' because it
// starts an escape: "my cave" becomes "my%20cave". Empty text gives an empty word, which is lost
// when the line is split.
std::string scriptText(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte of 0x80 or more gives a digit index from 8 to 15 below, not a
    // negative one.
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7F && c != '%' && c != '#') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::optional<std::string> scriptTextOf(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Both digits must lie inside the word: in "a%2" the '%' is at 1, and 1 + 2 is not below
        // the length 3, so the word is refused.
        std::optional<std::string> byte = i + 2 < word.size() ? engine::fromHex(word.substr(i + 1, 2)) : std::nullopt;
        if (!byte) return std::nullopt;
        out += *byte;
        i += 2;
    }
    return out;
}

std::string ScriptError::message() const {
    return file + ":" + std::to_string(line) + ": expected " + expected;
}

// The words are the time, the verb and then the arguments from w[2] on. The branches test the
// argument count before they read an argument, so that a short line is refused without reading
// past the end of the words.
std::optional<ScriptEvent> parseScriptWords(const std::vector<std::string>& w, int lineNo, std::string& expected) {
    auto fail = [&](std::string what) -> std::optional<ScriptEvent> {
        expected = std::move(what);
        return std::nullopt;
    };
    ScriptEvent ev;
    ev.line = lineNo;
    if (w.empty() || !parseNumber(w[0], ev.time) || ev.time < 0) {
        return fail("a time in seconds (a number of 0 or more), then an event");
    }
    if (w.size() < 2) return fail(kEvents);
    const std::string& verb = w[1];
    size_t argc = w.size() - 2;
    if (verb == "axis") {
        double v;
        if (argc != 2 || !parseFloatNumber(w[3], v) || v < -1 || v > 1) {
            return fail("axis NAME VALUE with VALUE from -1 to 1");
        }
        ev.kind = ScriptEvent::Kind::Axis;
        ev.name = w[2];
        ev.value = static_cast<float>(v);
    } else if (verb == "key") {
        // The name is looked up here because applyScriptEvent dereferences the same lookup without
        // a test. With neither down nor up, `what` stays empty, which stands for a press.
        if (argc < 1 || argc > 2 || !engine::keyFromName(w[2]) ||
            (argc == 2 && w[3] != "down" && w[3] != "up")) {
            return fail("key NAME [down|up] with a key name such as Escape, Left, Right, Up, Down, Space, J, B, K, Tab, L, Enter, PadA, PadX, PadY");
        }
        ev.kind = ScriptEvent::Kind::Key;
        ev.name = w[2];
        if (argc == 2) ev.what = w[3];
    } else if (verb == "click") {
        // A path may name an object whose name has a space (a level's row): %20, as for type.
        std::optional<std::string> path = argc == 1 ? scriptTextOf(w[2]) : std::nullopt;
        if (!path) return fail("click PATH, an object path such as Canvas/PlayButtoms/Pause (%XX for a space)");
        ev.kind = ScriptEvent::Kind::Click;
        ev.name = std::move(*path);
    } else if (verb == "slide") {
        double v;
        if (argc != 2 || !parseFloatNumber(w[3], v)) {
            return fail("slide PATH VALUE, a slider's object path and the value to move it to");
        }
        ev.kind = ScriptEvent::Kind::Slide;
        ev.name = w[2];
        ev.value = static_cast<float>(v);
    } else if (verb == "pointer") {
        int id;
        if (argc < 2 || !parseWhole(w[2], id) || id < 0) {
            return fail("pointer ID down|drag|up X Y with ID a number of 0 or more");
        }
        ev.kind = ScriptEvent::Kind::Pointer;
        ev.pointer = id;
        ev.what = w[3];
        bool needsPos = ev.what == "down" || ev.what == "drag";
        bool isUp = ev.what == "up";
        if (!needsPos && !isUp) return fail("pointer ID down|drag|up X Y");
        // Down and drag need a position, up may go without: "pointer 0 up" has two arguments and
        // passes, "pointer 0 up 120" has three and fails.
        if (argc == 4) {
            double x, y;
            if (!parseFloatNumber(w[4], x) || !parseFloatNumber(w[5], y)) {
                return fail("pointer ID " + ev.what + " X Y with X and Y in pixels");
            }
            ev.x = static_cast<float>(x);
            ev.y = static_cast<float>(y);
            ev.hasPosition = true;
        } else if (needsPos || argc != 2) {
            return fail("pointer ID " + ev.what + (needsPos ? " X Y" : " [X Y]"));
        }
    } else if (verb == "advert") {
        if (argc != 2 || !oneOf(w[2], kAdvertKinds) || !oneOf(w[3], engine::kScriptedAdvertEvents)) {
            return fail("advert interstitial|rewarded loaded|failed|opened|closed|earned|failed-to-show|left");
        }
        ev.kind = ScriptEvent::Kind::Advert;
        ev.name = w[2];
        ev.what = w[3];
    } else if (verb == "device" && argc == 1 && w[2] == "pointer") {
        // Recordings made before mouse and touch were told apart name both "pointer"; the
        // on-screen controls always showed then, so they replay as touch.
        ev.kind = ScriptEvent::Kind::Device;
        // This branch has to stand before the general device one, whose list lacks "pointer" and
        // would refuse it.
        ev.name = "touch";
    } else if (verb == "device") {
        if (argc != 1 || !oneOf(w[2], kDevices)) return fail("device keyboard|gamepad|mouse|touch");
        ev.kind = ScriptEvent::Kind::Device;
        ev.name = w[2];
    } else if (verb == "screen") {
        int width, height;
        if (argc != 2 || !parseWhole(w[2], width) || !parseWhole(w[3], height) || !screenSizeAllowed(width, height)) {
            return fail("screen WIDTH HEIGHT in pixels, each from " + std::to_string(kMinScreenSize) + " to " +
                        std::to_string(kMaxScreenSize));
        }
        ev.kind = ScriptEvent::Kind::Screen;
        // The size travels in the position fields; applyScriptEvent turns them back into whole
        // numbers.
        ev.x = static_cast<float>(width);
        ev.y = static_cast<float>(height);
    } else if (verb == "quit") {
        if (argc != 0) return fail("nothing after quit");
        ev.kind = ScriptEvent::Kind::Quit;
    } else if (verb == "wheel") {
        double steps, x, y;
        if (argc != 3 || !parseFloatNumber(w[2], steps) || !parseFloatNumber(w[3], x) || !parseFloatNumber(w[4], y)) {
            return fail("wheel STEPS X Y, the notches turned (away from the player: more than 0) and where");
        }
        ev.kind = ScriptEvent::Kind::Wheel;
        ev.value = static_cast<float>(steps);
        ev.x = static_cast<float>(x);
        ev.y = static_cast<float>(y);
    } else if (verb == "type" || verb == "drop") {
        std::optional<std::string> text = argc == 1 ? scriptTextOf(w[2]) : std::nullopt;
        if (!text || text->empty()) {
            return fail(verb == "type" ? "type TEXT, one word, %XX for a space or a byte that is no plain letter"
                                       : "drop FILE, one word, %XX for a space or a byte that is no plain letter");
        }
        ev.kind = verb == "type" ? ScriptEvent::Kind::Type : ScriptEvent::Kind::Drop;
        ev.name = std::move(*text);
    } else if (verb == "cell" || verb == "drag") {
        const size_t want = verb == "cell" ? 2 : 4;
        int v[4] = {0, 0, 0, 0};
        bool ok = argc == want;
        // `ok` starts from the argument count, so with a wrong count no word is read, and the
        // first bad number ends the loop.
        for (size_t i = 0; ok && i < want; ++i) ok = parseWhole(w[2 + i], v[i]) && v[i] >= 0 && v[i] < 100;
        if (!ok) {
            return fail(verb == "cell" ? "cell COL ROW, a column and a row of the level from 0 to 99"
                                       : "drag COL ROW COL2 ROW2, two cells of the level, columns and rows from 0 to 99");
        }
        ev.kind = verb == "cell" ? ScriptEvent::Kind::Cell : ScriptEvent::Kind::Drag;
        ev.col = v[0];
        ev.row = v[1];
        // A cell is a drag that ends where it began: "cell 3 2" goes from 3, 2 to 3, 2, so one
        // call can play both verbs.
        ev.col2 = verb == "cell" ? v[0] : v[2];
        ev.row2 = verb == "cell" ? v[1] : v[3];
    } else {
        return fail(kEvents);
    }
    return ev;
}

std::vector<std::string> scriptWords(std::string raw) {
    // Cuts at the first '#' even inside a word, so a '#' in a text or path has to be written %23.
    // Reading with >> then drops runs of blanks and the carriage return of a Windows line end.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    return w;
}

ScriptParse parseScript(std::istream& in, const std::string& fileName) {
    ScriptParse result;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so an error names the line as an editor shows it.
        ++lineNo;
        std::vector<std::string> w = scriptWords(raw);
        if (w.empty()) continue;
        std::string expected;
        std::optional<ScriptEvent> ev = parseScriptWords(w, lineNo, expected);
        if (!ev) {
            result.events.clear();
            result.error = ScriptError{fileName, lineNo, std::move(expected)};
            return result;
        }
        result.events.push_back(std::move(*ev));
    }
    // Most scripts are written in time order; sorting them anyway would take a buffer half
    // the script's size.
    auto earlier = [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; };
    if (!std::is_sorted(result.events.begin(), result.events.end(), earlier)) {
        // Must be stable to keep file order among equal times: lines at 2.0, 1.0 and 2.0 come back
        // as the second, first and third.
        std::stable_sort(result.events.begin(), result.events.end(), earlier);
    }
    return result;
}

}  // namespace app
