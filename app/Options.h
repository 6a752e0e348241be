#pragma once
// The command line of `grubdelve` (the window game and the headless driver share it).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The random seed of a run without --seed.
inline constexpr uint64_t kDefaultSeed = 1;

// The longest run --seconds may ask for (about 31 years), so that its frame count is a whole
// number the driver can count to at any frame rate.
inline constexpr double kMaxRunSeconds = 1e9;

// The screen sizes a run may have, in pixels each way: --size, a recording's size and a
// script's screen lines alike (far past any display, and small enough to stay exact in a float).
inline constexpr int kMinScreenSize = 16;
inline constexpr int kMaxScreenSize = 16384;
inline bool screenSizeAllowed(int width, int height) {
    return width >= kMinScreenSize && height >= kMinScreenSize && width <= kMaxScreenSize && height <= kMaxScreenSize;
}

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;    // the window game prints the debug log to the terminal
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string script;      // input script file
    std::string trace;       // trace file, "-" for standard output
    std::optional<int> level;
    std::optional<int> character;
    std::string dataDir;
    std::string assets;
    std::optional<uint64_t> seed;
    int fps = 60;
    bool fpsSet = false;     // --fps was given (a scripted window game then steps the virtual clock)
    int width = 1280;
    int height = 720;
    bool sizeSet = false;    // --size was given (the window game otherwise uses its remembered size)
    std::string screenshot;  // window game: write the last frame here as PNG and exit
    std::string record;      // window game: the recording of this run (else one in <data dir>/replays)
    std::string replay;      // play this recording instead of the player's input
    std::string edit;        // open the level workshop on this level file
    std::string editShownAs;  // how the trace names it (set by a replay, never on the command line)
    // A level played from its text (the replay of a test play that won in the workshop): set
    // from a recording, never on the command line.
    std::optional<std::string> playText;
    bool playWinter = false;
    std::string playName;
};

struct OptionsParse {
    Options options;
    std::optional<std::string> error;  // a clear message for the user
};

OptionsParse parseOptions(const std::vector<std::string>& args);

// The whole text is one whole number (no sign for unsigned types) / one finite real number.
template <class T>
bool parseWhole(const std::string& s, T& out) {
    const char* e = s.data() + s.size();
    auto r = std::from_chars(s.data(), e, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == e;
}
inline bool parseReal(const std::string& s, double& out) {
    const char* e = s.data() + s.size();
    auto r = std::from_chars(s.data(), e, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// The text of `grubdelve --help`.
std::string usageText();

}  // namespace app
