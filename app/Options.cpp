#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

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
           "  grubdelve save [show] [FILE] [--data-dir DIR]\n"
           "  grubdelve --data-dir DIR save [show]\n"
           "                                      print the values of a save file (by default\n"
           "                                      the one in the data folder)\n"
           "\n"
           "Options:\n"
           "  --level N           start in the level scene with level N\n"
           "  --edit FILE         open the level workshop on the level file FILE (a new\n"
           "                      level of 14 x 8 when it does not exist; made on save)\n"
           "  --char N            choose character N (0, 1 or 2); remembered in the save file\n"
           "                      as the character choice remembers it\n"
           "  --data-dir DIR      the private data folder (save file, log, screenshots)\n"
           "  --assets DIR        the folder holding the level files N.txt\n"
           "  --size WxH          screen size in pixels (default 1280x720; the window\n"
           "                      otherwise opens at the size it had last time)\n"
           "  --verbose, -v       print the debug log (adverts among it) to the terminal\n"
           "  --screenshot FILE   render --frames frames (default 30) in a window on the\n"
           "                      virtual clock and write the last one as PNG\n"
           "  --record FILE       write the recording of this window game to FILE (by\n"
           "                      default each game is recorded in DATA/replays, newest 20 kept)\n"
           "  --replay FILE       play a recording: in the window (Space pauses, Tab plays\n"
           "                      faster, Escape stops) or with --headless, frame for frame\n"
           "  --trace FILE|-      write the event trace as JSON Lines (window or headless)\n"
           "  --help, --version\n"
           "\n"
           "Headless runs:\n"
           "  --frames N          run N frames\n"
           "  --seconds S         run S seconds of real time\n"
           "  --fps N             frames per second of the virtual clock (default 60); a\n"
           "                      scripted window game given it steps that clock too\n"
           "  --script FILE       input script: one timed event a line (axis, key, click,\n"
           "                      pointer, advert, quit)\n"
           "  --seed N            seed of the random generator\n"
           "\n"
           "Keys: arrows or WASD walk, Space or J digs, B or K places a bomb, Tab or L\n"
           "switches the bomb kind, Escape pauses; F11 fullscreen, F12 screenshot.\n";
}

OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse p;
    Options& o = p.options;
    auto fail = [&](std::string msg) {
        p.error = std::move(msg);
        return p;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)what;
            return &args[++i];
        };
        auto needs = [&](const std::string& opt, const char* what) {
            return opt + " needs " + what;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--frames") {
            const std::string* v = value("N");
            long n;
            if (!v || !parseWhole(*v, n) || n < 0) return fail(needs(a, "a number of frames (0 or more)"));
            o.frames = n;
        } else if (a == "--seconds") {
            const std::string* v = value("S");
            double s;
            if (!v || !parseReal(*v, s) || s < 0 || s > kMaxRunSeconds) {
                return fail(needs(a, "a number of seconds from 0 to 1000000000"));
            }
            o.seconds = s;
        } else if (a == "--fps") {
            const std::string* v = value("N");
            int n;
            if (!v || !parseWhole(*v, n) || n < 1 || n > 1000) return fail(needs(a, "a frame rate from 1 to 1000"));
            o.fps = n;
            o.fpsSet = true;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            size_t x = v ? v->find('x') : std::string::npos;
            int w, h;
            if (!v || x == std::string::npos || !parseWhole(v->substr(0, x), w) ||
                !parseWhole(v->substr(x + 1), h) || !screenSizeAllowed(w, h)) {
                return fail(needs(a, "a size such as 1280x720"));
            }
            o.width = w;
            o.height = h;
            o.sizeSet = true;
        } else if (a == "--script") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return fail(needs(a, "a file name"));
            o.script = *v;
        } else if (a == "--trace") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return fail(needs(a, "a file name or -"));
            o.trace = *v;
        } else if (a == "--level") {
            const std::string* v = value("N");
            int n;
            if (!v || !parseWhole(*v, n) || n < 0) return fail(needs(a, "a level number (0 or more)"));
            o.level = n;
        } else if (a == "--char") {
            const std::string* v = value("N");
            int n;
            if (!v || !parseWhole(*v, n) || n < 0 || n > 2) return fail(needs(a, "a character number: 0, 1 or 2"));
            o.character = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("DIR");
            if (!v || v->empty()) return fail(needs(a, "a folder"));
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("DIR");
            if (!v || v->empty()) return fail(needs(a, "a folder"));
            o.assets = *v;
        } else if (a == "--seed") {
            const std::string* v = value("N");
            uint64_t n;
            if (!v || !parseWhole(*v, n)) return fail(needs(a, "a whole number"));
            o.seed = n;
        } else if (a == "--record" || a == "--replay") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return fail(needs(a, "a file name"));
            (a == "--record" ? o.record : o.replay) = *v;
        } else if (a == "--edit") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return fail(needs(a, "a level file"));
            o.edit = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return fail(needs(a, "a file name"));
            o.screenshot = *v;
        } else {
            return fail("unknown option: " + a + " (see grubdelve --help)");
        }
    }
    if (o.frames && o.seconds) return fail("give either --frames or --seconds, not both");
    if (o.level && !o.edit.empty()) return fail("give either --level or --edit, not both");
    if (!o.replay.empty()) {
        // A replay starts as its recording says and plays its input, nothing else.
        const char* other = !o.script.empty() ? "--script" : o.level ? "--level" : !o.edit.empty() ? "--edit" : o.character ? "--char"
                            : o.seed ? "--seed" : o.sizeSet ? "--size" : !o.record.empty() ? "--record"
                            : !o.screenshot.empty() ? "--screenshot" : o.frames ? "--frames"
                            : o.seconds ? "--seconds" : nullptr;
        if (other) return fail(std::string("--replay plays the recording as it was made; leave out ") + other);
    }
    if (!o.record.empty() && (o.headless || !o.script.empty() || !o.screenshot.empty())) {
        return fail("--record records the player's own window game; leave out --headless, --script and --screenshot");
    }
    return p;
}

}  // namespace app
