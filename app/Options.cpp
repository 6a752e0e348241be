/*
 * Turns the words of the command line into an Options value and builds the help text, both from
 * one constant table. Each table row pairs an option's words with a function that checks and
 * stores its value and, for all but --fps, a test for whether it was given. parseOptions goes
 * through the words once, finds the row of each and lets it store into the result, and looks at
 * forbidden combinations after the last word, so the order of options does not matter to those
 * checks. The first problem ends the parse with one message. usageText sets fixed text around the
 * rows of two sections.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <type_traits>

namespace app {

namespace {

// --- what an option's value may be, and whether it was given ---------------------------------

template <class T> struct Plain { using type = T; };
// Takes the optional off a field's type, so that the number is parsed into a plain int, long or
// uint64_t and stored in the field after it has passed.
template <class T> struct Plain<std::optional<T>> { using type = T; };

// A whole number from Min to Max into Field (an optional or a plain number).
template <auto Field, long long Min, long long Max>
bool whole(const std::string& v, Options& o) {
    using T = typename Plain<std::remove_cvref_t<decltype(o.*Field)>>::type;
    // Has no value until parseWhole succeeds; the || in the test below stops before reading it
    // otherwise.
    T n;
    // Both sides are compared as floating point, so a signed bound is never converted to an
    // unsigned field type. For --char, with bounds 0 and 2, "3" parses and is then refused here,
    // while "3000000000" already fails in parseWhole because an int cannot hold it. The field
    // keeps its old value in both cases.
    if (!parseWhole(v, n) || static_cast<long double>(n) < Min || static_cast<long double>(n) > Max) return false;
    o.*Field = n;
    return true;
}

// Any whole number the field holds.
template <auto Field>
bool anyWhole(const std::string& v, Options& o) {
    typename Plain<std::remove_cvref_t<decltype(o.*Field)>>::type n;
    // The field's type sets the range. For the uint64_t seed, "-1" fails because unsigned parsing
    // takes no minus sign, and 18446744073709551616, one past the largest value, fails as out of
    // range.
    if (!parseWhole(v, n)) return false;
    o.*Field = n;
    return true;
}

bool seconds(const std::string& v, Options& o) {
    double s;
    // parseReal has already refused infinity and NaN, so these two comparisons are enough. Zero
    // passes, and the optional then holds 0, which still counts as given.
    if (!parseReal(v, s) || s < 0 || s > kMaxRunSeconds) return false;
    o.seconds = s;
    return true;
}

bool fps(const std::string& v, Options& o) {
    if (!whole<&Options::fps, 1, 1000>(v, o)) return false;
    // The field starts at 60, so its value cannot tell "--fps 60" from no --fps; this flag can.
    o.fpsSet = true;
    return true;
}

bool size(const std::string& v, Options& o) {
    // The text is cut at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the
    // second part is "720x2", which fails because parseWhole must use up its whole text, and
    // "x720" fails on its empty first part.
    const size_t x = v.find('x');
    int w, h;
    if (x == std::string::npos || !parseWhole(v.substr(0, x), w) || !parseWhole(v.substr(x + 1), h) ||
        !screenSizeAllowed(w, h)) {
        return false;
    }
    // Stored after both numbers have passed, so a refused size leaves the default width and height
    // together.
    o.width = w;
    o.height = h;
    o.sizeSet = true;
    return true;
}

// A file or folder name into Field: any text but the empty one.
template <auto Field>
bool name(const std::string& v, Options& o) {
    // An empty name has to be refused here, because given() and the checks in parseOptions read an
    // empty string as an option that was not given.
    if (v.empty()) return false;
    o.*Field = v;
    return true;
}

// Tells from the field alone whether its option was used. An optional is asked whether it holds
// something, not what, so "--level 0" counts as given; a bool answers for itself.
template <auto Field>
bool given(const Options& o) {
    const auto& f = o.*Field;
    // A string has no conversion to bool, so the other branch must not even be compiled for one;
    // if constexpr sees to that.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, std::string>) return !f.empty();
    else return static_cast<bool>(f);
}

// --- the table ------------------------------------------------------------------------------

enum class Section { Hidden, Main, Headless };

// One option of the command line. A switch has no value: `parse` sets it, `value` and `needs`
// are null. `help` is the text in --help (lines split by "\n"), shown beside `shown` (null: the
// option's own words). `changesGame`: another game than the recording's would play, so
// --replay refuses it when `isGiven` says it was given.
struct OptionRow {
    const char* flag;
    // Null when the option has one spelling. It must be tested before it is compared with a
    // std::string, which cannot be compared with a null pointer.
    const char* alias;
    // Also decides how parseOptions goes on: when this is not null, the following word is taken as
    // the value.
    const char* value;
    // Completes the message "--level needs a level number (0 or more)", so it must read well after
    // "needs".
    const char* needs;
    bool (*parse)(const std::string& value, Options& o);
    // May be null, as it is for --fps; the --replay check then passes over the row whatever
    // changesGame says.
    bool (*isGiven)(const Options& o);
    bool changesGame;
    // A Hidden row is parsed like the others but is not printed under its own words, since
    // usageText asks for the Main and Headless sections.
    Section section;
    const char* shown;
    const char* help;
};

// The parse function of the switches. It takes a text, which it ignores, and returns true just to
// fit the table's function type.
template <auto Field>
bool on(const std::string&, Options& o) {
    o.*Field = true;
    return true;
}

// The order here is the order of the lines within a section of --help. It also decides which
// option a --replay error names: with both --seed and --level given, --level is named, as its row
// comes first. --version is Hidden because the --help row already shows both words.
const OptionRow kOptions[] = {
    {"--headless", nullptr, nullptr, nullptr, on<&Options::headless>, given<&Options::headless>, false,
     Section::Hidden, nullptr, ""},
    {"--level", nullptr, "N", "a level number (0 or more)", whole<&Options::level, 0, INT_MAX>,
     given<&Options::level>, true, Section::Main, nullptr, "start in the level scene with level N"},
    {"--edit", nullptr, "FILE", "a level file", name<&Options::edit>, given<&Options::edit>, true, Section::Main,
     nullptr,
     "open the level workshop on the level file FILE (a new\n"
     "level of 14 x 8 when it does not exist; made on save)"},
    {"--char", nullptr, "N", "a character number: 0, 1 or 2", whole<&Options::character, 0, 2>,
     given<&Options::character>, true, Section::Main, nullptr,
     "choose character N (0, 1 or 2); remembered in the save file\n"
     "as the character choice remembers it"},
    {"--data-dir", nullptr, "DIR", "a folder", name<&Options::dataDir>, given<&Options::dataDir>, false,
     Section::Main, nullptr, "the private data folder (save file, log, screenshots)"},
    {"--assets", nullptr, "DIR", "a folder", name<&Options::assets>, given<&Options::assets>, false,
     Section::Main, nullptr, "the folder holding the level files N.txt"},
    {"--size", nullptr, "WxH", "a size such as 1280x720", size, given<&Options::sizeSet>, true, Section::Main,
     nullptr,
     "screen size in pixels (default 1280x720; the window\n"
     "otherwise opens at the size it had last time)"},
    {"--verbose", "-v", nullptr, nullptr, on<&Options::verbose>, given<&Options::verbose>, false, Section::Main,
     "--verbose, -v", "print the debug log (adverts among it) to the terminal"},
    {"--screenshot", nullptr, "FILE", "a file name", name<&Options::screenshot>, given<&Options::screenshot>,
     true, Section::Main, nullptr,
     "render --frames frames (default 30) in a window on the\n"
     "virtual clock and write the last one as PNG"},
    {"--record", nullptr, "FILE", "a file name", name<&Options::record>, given<&Options::record>, true,
     Section::Main, nullptr,
     "write the recording of this window game to FILE (by\n"
     "default each game is recorded in DATA/replays, newest 20 kept)"},
    {"--replay", nullptr, "FILE", "a file name", name<&Options::replay>, given<&Options::replay>, false,
     Section::Main, nullptr,
     "play a recording: in the window (Space pauses, Tab plays\n"
     "faster, Escape stops) or with --headless, frame for frame"},
    {"--trace", nullptr, "FILE", "a file name or -", name<&Options::trace>, given<&Options::trace>, false,
     Section::Main, "--trace FILE|-", "write the event trace as JSON Lines (window or headless)"},
    {"--help", "-h", nullptr, nullptr, on<&Options::help>, given<&Options::help>, false, Section::Main,
     "--help, --version", ""},
    {"--version", nullptr, nullptr, nullptr, on<&Options::version>, given<&Options::version>, false,
     Section::Hidden, nullptr, ""},
    {"--frames", nullptr, "N", "a number of frames (0 or more)", whole<&Options::frames, 0, LONG_MAX>,
     given<&Options::frames>, true, Section::Headless, nullptr, "run N frames"},
    {"--seconds", nullptr, "S", "a number of seconds from 0 to 1000000000", seconds, given<&Options::seconds>,
     true, Section::Headless, nullptr, "run S seconds of real time"},
    {"--fps", nullptr, "N", "a frame rate from 1 to 1000", fps, nullptr, false, Section::Headless, nullptr,
     "frames per second of the virtual clock (default 60); a\n"
     "scripted window game given it steps that clock too"},
    {"--script", nullptr, "FILE", "a file name", name<&Options::script>, given<&Options::script>, true,
     Section::Headless, nullptr,
     "input script: one timed event a line (axis, key, click,\n"
     "pointer, advert, quit)"},
    {"--seed", nullptr, "N", "a whole number", anyWhole<&Options::seed>, given<&Options::seed>, true,
     Section::Headless, nullptr, "seed of the random generator"},
};

// Compares whole words, so "--level=3" is not found. The pointer returned leads into the constant
// table and stays valid; null means an unknown option.
const OptionRow* findOption(const std::string& word) {
    for (const OptionRow& row : kOptions) {
        if (word == row.flag || (row.alias && word == row.alias)) return &row;
    }
    return nullptr;
}

// The rows of one section of --help: the option's words, then its help from the 23rd column.
std::string usageOf(Section section) {
    // The number of characters before the help text. "  --level N" has 11, so 11 spaces follow it.
    constexpr size_t kHelpColumn = 22;
    std::string out;
    for (const OptionRow& row : kOptions) {
        if (row.section != section) continue;
        std::string words = row.shown ? row.shown : std::string(row.flag) + (row.value ? std::string(" ") + row.value : "");
        std::string line = "  " + words;
        std::string help = row.help;
        if (help.empty()) {
            out += line + "\n";
            continue;
        }
        // Takes one line of the help per round. For "a\nb", of size 3, the rounds start at 0 and
        // 2; the last one ends at 3 and sets from to 4, which stops the loop.
        for (size_t from = 0; from <= help.size();) {
            size_t end = help.find('\n', from);
            if (end == std::string::npos) end = help.size();
            // Words too long for the column still get one space before the help. After the first
            // round the line is empty, so this fills it with 22 spaces and the further lines stand
            // under the first.
            line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
            out += line + help.substr(from, end - from) + "\n";
            line.clear();
            from = end + 1;
        }
    }
    return out;
}

}  // namespace

// The options come from the table, but the tools, the forms of use and the keys are written out
// here and must be kept in step by hand. Neighbouring literals join before any + is applied, so
// each + has a std::string on one side.
std::string usageText() {
    return "Usage:\n"
           "  grubdelve [OPTIONS]                 play in a window\n"
           "  grubdelve --headless [OPTIONS]      run the game without window or sound\n"
           "\n"
           "Tools:\n"
           "  grubdelve level check FILE...       check level files; prints \"N files ok\" or each\n"
           "                                      problem as FILE:LINE:COLUMN: what (exit 1)\n"
           "  grubdelve level graph FILE          print the walk graph of a level file\n"
           "  grubdelve level path FILE START FINISH [--enemy-count N]\n"
           "                                      run one shortest-path search frame by frame;\n"
           "                                      START and FINISH are vertex names, column then\n"
           "                                      row, two digits each (0100: column 1, row 0);\n"
           "                                      --enemy-count N: the enemies that share the\n"
           "                                      search budget of a frame (default 1)\n"
           "  grubdelve level solve FILE [--char N] [--seconds S] [--jobs N] [--out SCRIPT]\n"
           "                                      find a winning play with the real game and\n"
           "                                      write it as a script (default NAME.solution.txt);\n"
           "                                      exit 1: none within S seconds (default 120),\n"
           "                                      exit 3: some gold can never be taken\n"
           "  grubdelve save [show] [FILE] [--data-dir DIR]\n"
           "  grubdelve --data-dir DIR save [show]\n"
           "                                      print the values of a save file (by default\n"
           "                                      the one in the data folder)\n"
           "\n"
           "Options:\n" +
           usageOf(Section::Main) +
           "\n"
           "Headless runs:\n" +
           usageOf(Section::Headless) +
           "\n"
           "Keys: arrows or WASD walk, Space or J digs, B or K places a bomb, Tab or L\n"
           "switches the bomb kind, Escape pauses; F11 fullscreen, F12 screenshot.\n";
}

OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse p;
    Options& o = p.options;
    // Returns a copy of p with the message set. The options read before the problem are still in
    // it, so a caller has to look at error first.
    auto fail = [&](std::string msg) {
        p.error = std::move(msg);
        return p;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = findOption(a);
        if (!row) return fail("unknown option: " + a + " (see grubdelve --help)");
        // A switch cannot fail, so its result is not looked at. Giving it twice changes nothing,
        // while a repeated option with a value keeps the last one.
        if (!row->value) {
            row->parse("", o);
            continue;
        }
        // The length is tested first, so ++i never steps past the end. The next word is taken as
        // the value even when it looks like an option. The reference a still names the option
        // itself after the step, which the message relies on.
        if (i + 1 >= args.size() || !row->parse(args[++i], o)) return fail(a + " needs " + row->needs);
    }
    // Asks whether both were given, not whether they are above zero: "--frames 0 --seconds 0" is
    // refused too.
    if (o.frames && o.seconds) return fail("give either --frames or --seconds, not both");
    if (o.level && !o.edit.empty()) return fail("give either --level or --edit, not both");
    if (!o.replay.empty()) {
        // A replay starts as its recording says and plays its input, nothing else.
        for (const OptionRow& row : kOptions) {
            // With --replay, "--size 800x600" is refused, while --headless, --trace and --data-dir
            // pass because their rows have changesGame false.
            if (row.changesGame && row.isGiven && row.isGiven(o)) {
                return fail(std::string("--replay plays the recording as it was made; leave out ") + row.flag);
            }
        }
    }
    // --record together with --replay does not get this far: the --record row has changesGame set,
    // so the loop above refuses it.
    if (!o.record.empty() && (o.headless || !o.script.empty() || !o.screenshot.empty())) {
        return fail("--record records the player's own window game; leave out --headless, --script and --screenshot");
    }
    // No error set means success. --help does not cut the parse short, so an unknown option beside
    // it is still reported.
    return p;
}

}  // namespace app
