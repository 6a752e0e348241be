/*
 * Writes a game's recording as lines of text and reads it back strictly. A recording is a first
 * line with format and version, the start items, then for each frame its length followed by its
 * input events, and an end line with the frame count. The writing functions must be called in that
 * order: header, one call per frame, end. Start items are written and read through one shared
 * table, and numbers are written so that they read back exactly, which lets the reader add up the
 * same clock from the frame lengths. parseRecording stops at the first wrong line and hands out a
 * recording only when nothing was wrong.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Hex.h"
#include "engine/platform/FileRead.h"
#include "game/editor/LevelStore.h"

#ifndef GRUBDELVE_VERSION
// Used when the build sets no version. parseRecording expects the version to be one word and
// compares it as text, so builds left at this value count as the same game to each other.
#define GRUBDELVE_VERSION "0"
#endif

namespace app {
namespace {

// Shortest text that reads back as the same double (17 significant digits always do).
std::string exact(double v) {
    char buf[40];
    // Tries the short forms first: 0.1 is done at 6 digits, while 0.1 + 0.2 needs all 17 and
    // becomes 0.30000000000000004. Recorded lengths and times depend on this, since rounded ones
    // would add up to another clock.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string exactFloat(float v) {
    char buf[40];
    // Nine digits are enough for any float. The text is read back with strtof because the value
    // must match as a float: 0.1f widened to double is about 0.10000000149, which "0.1" read as a
    // double would not equal.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

using Words = std::vector<std::string>;

std::string hexOrNone(const std::optional<std::string>& bytes) { return bytes ? engine::toHex(*bytes) : "none"; }

// A file's bytes in hex or "none", at most kMaxRecordedSaveBytes; nothing when it is neither.
std::optional<std::optional<std::string>> bytesOrNone(const std::string& word) {
    // There are two levels of optional. The outer one says whether the word could be read, the
    // inner one whether there was a file, so this returns a filled outer optional around an empty
    // inner one. A plain std::nullopt here would mean a refused word. "none" cannot be mistaken
    // for hex, as n and o are not hex digits.
    if (word == "none") return std::optional<std::string>();
    std::optional<std::string> b = engine::fromHex(word);
    if (!b || b->size() > kMaxRecordedSaveBytes) return std::nullopt;
    return b;
}

// "save"/"preferences" HEX or none, into `slot`; the form expected when it is not so.
std::optional<std::string> readFileItem(const Words& w, std::optional<std::string>& slot) {
    // Built from w[0], so the same reader serves both "save" and "preferences" and its message
    // names the right one.
    const std::string form = w[0] + " HEX, the file's bytes, or " + w[0] + " none";
    if (w.size() != 2) return form;
    auto bytes = bytesOrNone(w[1]);
    if (!bytes) return form + " (at most " + std::to_string(kMaxRecordedSaveBytes) + " bytes)";
    // May store an empty optional: "save none" is a good line and means that there was no such
    // file.
    slot = std::move(*bytes);
    return std::nullopt;
}

std::optional<std::string> readLevel(const Words& w, Recording& r) {
    int n;
    const char* expected = "level N, level menu or level grid HEX summer|winter [NAME]";
    // Four words are a level text without a name, five are one with a name: w[2] is the text in
    // hex, w[3] the season and w[4] the name in hex.
    if (w.size() >= 4 && w[1] == LevelStore::kProofLevelWord) {
        std::optional<std::string> text = engine::fromHex(w[2]);
        std::optional<std::string> name = w.size() == 5 ? engine::fromHex(w[4]) : std::optional<std::string>("");
        if (!text || !name || w.size() > 5 || (w[3] != "summer" && w[3] != "winter")) return expected;
        // The recording is changed after the whole line has passed, so text, season and name
        // belong together.
        r.levelText = std::move(*text);
        r.winter = w[3] == "winter";
        r.levelName = std::move(*name);
    } else if (w.size() == 2 && w[1] == "menu") {
        // An empty level stands for the menu, and writeLevel turns it back into "menu".
        r.level.reset();
    } else if (w.size() == 2 && parseWhole(w[1], n) && n >= 0) {
        r.level = n;
    } else {
        return expected;
    }
    return std::nullopt;
}

// Must stay the mirror of readLevel. A level text goes before a level number when both are set,
// and an empty name is left out, which readLevel takes back as an empty name.
std::string writeLevel(const Recording& r) {
    if (!r.levelText) return r.level ? std::to_string(*r.level) : "menu";
    return std::string(LevelStore::kProofLevelWord) + " " + engine::toHex(*r.levelText) + " " +
           (r.winter ? "winter" : "summer") + (r.levelName.empty() ? "" : " " + engine::toHex(r.levelName));
}

std::optional<std::string> readLevelFile(const Words& w, Recording& r) {
    const std::optional<std::string> name = w.size() > 1 ? engine::fromHex(w[1]) : std::nullopt;
    auto bytes = w.size() == 3 ? bytesOrNone(w[2]) : std::nullopt;
    // The last test refuses "none": unlike the save file, a level file that is listed must come
    // with its bytes. The word count is checked before w[1] or w[2] is touched.
    if (!name || !bytes || !*bytes) return "levelfile NAME HEX, a file's name and bytes in hex";
    r.levelFiles.push_back({*name, **bytes});
    return std::nullopt;
}

std::optional<std::string> readEdit(const Words& w, Recording& r) {
    const std::optional<std::string> name = w.size() > 1 ? engine::fromHex(w[1]) : std::nullopt;
    auto bytes = w.size() == 4 ? bytesOrNone(w[2]) : std::nullopt;
    auto proof = w.size() == 4 ? bytesOrNone(w[3]) : std::nullopt;
    // r.edit being set already means a second edit line. The table lists this item as AsMany so
    // that it may be absent, which leaves the limit of one to this test. The file's bytes and its
    // proof may each be "none", but the name may not be empty.
    if (!name || name->empty() || !bytes || !proof || r.edit) return "edit FILE HEX PROOF once, in hex or none";
    r.edit = Recording::EditStart{*name, *bytes, *proof};
    return std::nullopt;
}

// How often a start item comes: once in every recording, or as often as the run had one (the
// player's level files; the workshop's file, at most once, which its reader checks).
enum class Times { Once, AsMany };

// One start item of a recording: its name, the words after it on each of its lines, and how a
// line of it reads back (the form expected when it does not). The writer and the reader both
// go by this table, in its order, so an item is written and read alike, and a recording
// without one that comes once is refused.
struct StartItem {
    // Also the first word of the item's lines and its key in parseRecording's seen map. It must
    // differ from "frame" and "end", because the reader looks for start items before those two.
    const char* name;
    Times times;
    // Gives one string for each line, without the name. An empty list writes no line, which suits
    // just the AsMany items: a Once item without a line makes the recording unreadable.
    std::vector<std::string> (*write)(const Recording& r);
    // Returns nothing on success.
    std::optional<std::string> (*read)(const Words& w, Recording& r);  // w[0] is the name
};

using Lines = std::vector<std::string>;

// The writer follows this order. The reader takes the items in any order before the first frame,
// and uses the order here to pick which missing item it names first.
const StartItem kStartItems[] = {
    {"level", Times::Once, [](const Recording& r) { return Lines{writeLevel(r)}; }, readLevel},
    {"character", Times::Once,
     [](const Recording& r) { return Lines{r.character ? std::to_string(*r.character) : "none"}; },
     [](const Words& w, Recording& r) -> std::optional<std::string> {
         int n;
         if (w.size() == 2 && w[1] == "none") r.character.reset();
         else if (w.size() == 2 && parseWhole(w[1], n) && n >= 0 && n <= 2) r.character = n;
         else return "character N (0, 1 or 2) or character none";
         return std::nullopt;
     }},
    {"seed", Times::Once, [](const Recording& r) { return Lines{std::to_string(r.seed)}; },
     [](const Words& w, Recording& r) -> std::optional<std::string> {
         // parseWhole may write into the recording before it finds text left over, as with
         // "12abc". That value goes nowhere, since parseRecording drops the whole recording on a
         // failure; the size and quality items rely on the same.
         if (w.size() != 2 || !parseWhole(w[1], r.seed)) return "seed N, a whole number";
         return std::nullopt;
     }},
    {"size", Times::Once, [](const Recording& r) { return Lines{std::to_string(r.width) + " " + std::to_string(r.height)}; },
     [](const Words& w, Recording& r) -> std::optional<std::string> {
         // Goes through the same limits as --size, so a recording cannot start at a size the
         // command line would refuse.
         if (w.size() != 3 || !parseWhole(w[1], r.width) || !parseWhole(w[2], r.height) ||
             !screenSizeAllowed(r.width, r.height)) {
             return "size WIDTH HEIGHT in pixels, such as size 1280 720";
         }
         return std::nullopt;
     }},
    {"quality", Times::Once, [](const Recording& r) { return Lines{std::to_string(r.quality)}; },
     [](const Words& w, Recording& r) -> std::optional<std::string> {
         if (w.size() != 2 || !parseWhole(w[1], r.quality) || r.quality < 0 || r.quality > 5) {
             return "quality N with N from 0 to 5";
         }
         return std::nullopt;
     }},
    {"adverts", Times::Once, [](const Recording& r) { return Lines{r.housePanels ? "house" : "script"}; },
     [](const Words& w, Recording& r) -> std::optional<std::string> {
         if (w.size() != 2 || (w[1] != "house" && w[1] != "script")) return "adverts house or adverts script";
         r.housePanels = w[1] == "house";
         return std::nullopt;
     }},
    {"save", Times::Once, [](const Recording& r) { return Lines{hexOrNone(r.save)}; },
     [](const Words& w, Recording& r) { return readFileItem(w, r.save); }},
    {"levelfile", Times::AsMany,
     [](const Recording& r) {
         Lines lines;
         // One line for each file in the list's order, which readLevelFile keeps by adding at the
         // end.
         for (const auto& [name, bytes] : r.levelFiles) lines.push_back(engine::toHex(name) + " " + engine::toHex(bytes));
         return lines;
     },
     readLevelFile},
    {"edit", Times::AsMany,
     [](const Recording& r) {
         if (!r.edit) return Lines{};
         return Lines{engine::toHex(r.edit->path) + " " + hexOrNone(r.edit->bytes) + " " + hexOrNone(r.edit->proof)};
     },
     readEdit},
    {"preferences", Times::Once, [](const Recording& r) { return Lines{hexOrNone(r.preferences)}; },
     [](const Words& w, Recording& r) { return readFileItem(w, r.preferences); }},
};

// Null is an ordinary answer here: parseRecording then tries the line as a frame, the end or an
// input event.
const StartItem* findStartItem(const std::string& name) {
    for (const StartItem& item : kStartItems) {
        if (name == item.name) return &item;
    }
    return nullptr;
}

}  // namespace

const char* gameVersion() { return GRUBDELVE_VERSION; }

// Writes one event as a script line without its line break, in the form that parseScriptWords
// reads back for parseRecording. A new kind of event needs a case here; without one, just the time
// would be written.
std::string scriptLine(const ScriptEvent& ev) {
    using K = ScriptEvent::Kind;
    std::string s = exact(ev.time) + " ";
    switch (ev.kind) {
        case K::Axis: return s + "axis " + ev.name + " " + exactFloat(ev.value);
        case K::Key: return s + "key " + ev.name + (ev.what.empty() ? "" : " " + ev.what);
        // The texts of click, type and drop go through scriptText, while the names of axes, keys,
        // slides, adverts and devices are written as they are.
        case K::Click: return s + "click " + scriptText(ev.name);
        case K::Slide: return s + "slide " + ev.name + " " + exactFloat(ev.value);
        case K::Pointer:
            s += "pointer " + std::to_string(ev.pointer) + " " + ev.what;
            // The coordinates are left out when the event has none, rather than written as zeros,
            // so the reader can tell the two apart.
            if (ev.hasPosition) s += " " + exactFloat(ev.x) + " " + exactFloat(ev.y);
            return s;
        case K::Advert: return s + "advert " + ev.name + " " + ev.what;
        case K::Device: return s + "device " + ev.name;
        case K::Screen:
            // The screen size travels in the float fields x and y. Sizes up to kMaxScreenSize are
            // exact in a float, so the cast to int loses nothing.
            return s + "screen " + std::to_string(static_cast<int>(ev.x)) + " " + std::to_string(static_cast<int>(ev.y));
        case K::Wheel: return s + "wheel " + exactFloat(ev.value) + " " + exactFloat(ev.x) + " " + exactFloat(ev.y);
        case K::Type: return s + "type " + scriptText(ev.name);
        case K::Drop: return s + "drop " + scriptText(ev.name);
        case K::Cell: return s + "cell " + std::to_string(ev.col) + " " + std::to_string(ev.row);
        case K::Drag:
            return s + "drag " + std::to_string(ev.col) + " " + std::to_string(ev.row) + " " + std::to_string(ev.col2) + " " +
                   std::to_string(ev.row2);
        // A script may hold this line, but parseRecording refuses it, so a quit event must not be
        // among those given to writeRecordingFrame.
        case K::Quit: return s + "quit";
    }
    return s;
}

void writeRecordingHeader(std::ostream& out, const Recording& r) {
    out << Recording::kMagic << " " << Recording::kFormat << " " << r.gameVersion << "\n";
    for (const StartItem& item : kStartItems) {
        for (const std::string& words : item.write(r)) out << item.name << " " << words << "\n";
    }
}

// The clock must be the sum of the frame lengths up to and including this one, added in the same
// order as parseRecording adds them. After frames of 0.5 and 0.25, the events of the second are
// written with time 0.75.
void writeRecordingFrame(std::ostream& out, double length, double clock, const std::vector<ScriptEvent>& events) {
    out << "frame " << exact(length) << "\n";
    // Each event is copied because its time is overwritten; the caller's list keeps its own times.
    for (ScriptEvent ev : events) {
        ev.time = clock;
        out << scriptLine(ev) << "\n";
    }
}

// The count must equal the number of frame lines written, or parseRecording refuses the file.
void writeRecordingEnd(std::ostream& out, long frames, bool closed) {
    out << "end " << frames << (closed ? " closed" : "") << "\n";
}

// Reads in one pass, with r as the working copy. It is moved into the result at the very end, so a
// result with an error holds no recording.
RecordingParse parseRecording(std::istream& in, const std::string& fileName) {
    RecordingParse result;
    Recording r;
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& expected) {
        result.error = ScriptError{fileName, lineNo, expected}.message();
        return result;
    };

    // The first line says what the file is and which game made it.
    if (!std::getline(in, raw)) {
        lineNo = 1;
        return fail(std::string(Recording::kMagic) + " FORMAT VERSION: this file is empty, not a recording");
    }
    // getline succeeded but met the end of the file, so the line has no line break and may have
    // been cut short. Here that is an error, while a cut line further down is tolerated.
    if (in.eof()) {
        lineNo = 1;
        return fail(std::string(Recording::kMagic) + " FORMAT VERSION: the file ends within its first line");
    }
    ++lineNo;
    {
        std::vector<std::string> w = scriptWords(raw);
        int format = 0;
        if (w.size() != 3 || w[0] != Recording::kMagic || !parseWhole(w[1], format)) {
            return fail(std::string(Recording::kMagic) + " FORMAT VERSION: this is not a recording");
        }
        // The format is checked before the version, so a file of another format is reported as
        // such whatever its version. Both messages leave out the line number, as they concern the
        // whole file.
        if (format != Recording::kFormat) {
            result.error = fileName + ": a recording of format " + w[1] + "; this grubdelve reads format " +
                           std::to_string(Recording::kFormat) + " and cannot replay it exactly";
            return result;
        }
        if (w[2] != gameVersion()) {
            result.error = fileName + ": recorded by grubdelve " + w[2] + "; this is grubdelve " + gameVersion() +
                           ", whose game may differ, so it cannot replay it exactly";
            return result;
        }
        r.gameVersion = w[2];
    }

    // Then the start, every item once, before the first frame.
    std::map<std::string, bool> seen;
    double clock = 0.0;
    bool ended = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A line that did not reach its end was being written when the game stopped; read as
        // it stands it could say something else ("frame 0" of "frame 0.0166").
        if (in.eof()) {
            // Not an error: the frames read before the cut are kept. An end line without its line
            // break is dropped here too, so complete stays false even though its words were there.
            r.cutLine = lineNo;
            break;
        }
        std::vector<std::string> w = scriptWords(raw);
        // Blank lines are passed over anywhere after the first line, even behind the end line.
        if (w.empty()) continue;
        if (ended) return fail("nothing after the end line");
        const std::string& key = w[0];
        if (const StartItem* item = findStartItem(key)) {
            if (!r.frames.empty()) return fail("frame lines or event lines here; the start items come before the first frame");
            // Looking up a key that is not in the map adds it as false, so the first appearance
            // passes. For AsMany items the map is filled but not asked.
            if (item->times == Times::Once && seen[key]) return fail("each start item once; " + key + " came before");
            seen[key] = true;
            if (auto expected = item->read(w, r)) return fail(*expected);
        } else if (key == "frame") {
            // Runs at each frame line, but can fail just at the first, since no start item is
            // taken once a frame exists.
            for (const StartItem& item : kStartItems) {
                if (item.times == Times::Once && !seen[item.name]) {
                    return fail(std::string("the start item ") + item.name + " before the first frame");
                }
            }
            // No frame is longer than the engine's longest: the window game records its frames
            // bounded so, and a longer one could only step the clocks past any sense.
            double length;
            if (w.size() != 2 || !parseReal(w[1], length) || length < 0 || length > engine::Engine::kMaxRealFrame) {
                return fail("frame LENGTH in seconds, from 0 to " + exact(engine::Engine::kMaxRealFrame));
            }
            r.frames.push_back({length, {}});
            // Added after the length is checked and before the frame's events are read, so the
            // clock holds the time at the frame's end, as the writer's does.
            clock += length;
        } else if (key == "end") {
            long n;
            if (w.size() < 2 || w.size() > 3 || !parseWhole(w[1], n) || (w.size() == 3 && w[2] != "closed")) {
                return fail("end N [closed], the number of frames");
            }
            r.closed = w.size() == 3;
            // Finds frame lines lost or added in the middle of a file, which would otherwise read
            // well line by line.
            if (n != static_cast<long>(r.frames.size())) {
                return fail("end " + std::to_string(r.frames.size()) + ": the file holds " +
                            std::to_string(r.frames.size()) + " frames, not " + w[1]);
            }
            ended = true;
        } else {
            std::string expected;
            std::optional<ScriptEvent> ev = parseScriptWords(w, lineNo, expected);
            if (!ev) return fail(expected);
            if (ev->kind == ScriptEvent::Kind::Quit) return fail("an input line; a recording has no quit line");
            if (r.frames.empty()) return fail("a frame line before the first event");
            // The time must be that of the current frame. With the clock at 0.75, an event at
            // 0.7500005 passes and one at 0.76 is refused. This also catches events moved to
            // another frame.
            if (std::fabs(ev->time - clock) > 1e-6) {
                return fail("the time of frame " + std::to_string(r.frames.size()) + ", " + exact(clock) +
                            ", at the start of the event line");
            }
            // The reader's own sum replaces the written time, so that small differences let
            // through above do not reach the replay.
            ev->time = clock;
            r.frames.back().events.push_back(std::move(*ev));
        }
    }
    // Without a frame line the check for missing start items has not run yet, so it is made here.
    // A recording with its start complete and no frames is accepted.
    if (r.frames.empty()) {
        for (const StartItem& item : kStartItems) {
            if (item.times == Times::Once && !seen[item.name]) return fail(std::string("the start item ") + item.name);
        }
    }
    // False when the end line did not come or was cut. Such a recording is still returned, and the
    // caller has to decide what to do with it.
    r.complete = ended;
    result.recording = std::move(r);
    return result;
}

RecordingParse readRecordingFile(const std::string& fileName) {
    // Reads the whole file before parsing, up to kMaxRecordingBytes. A file that is too long gets
    // its own message, apart from one that could not be read.
    engine::FileRead file = engine::FileRead::any(fileName, kMaxRecordingBytes);
    if (!file.ok) {
        RecordingParse r;
        r.error = file.tooLong ? fileName + ": the recording is longer than " + std::to_string(kMaxRecordingBytes) +
                                     " bytes, more than a recording may be"
                               : "cannot read the recording " + fileName + ": " + file.why;
        return r;
    }
    std::istringstream in(std::move(file.bytes));
    return parseRecording(in, fileName);
}

}  // namespace app
