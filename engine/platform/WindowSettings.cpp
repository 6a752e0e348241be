/*
 * Reads and writes the settings as lines of a key and a number. Loading starts from the defaults
 * and lets each good line overwrite one field, so a later good line for the same key wins, while
 * blank lines and unknown keys are passed over in silence.
 */
#include "engine/platform/WindowSettings.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// The whole word is a whole number from `low` to `high`.
bool wholeIn(const std::string& word, long low, long high, long& out) {
    const char* end = word.data() + word.size();
    auto r = std::from_chars(word.data(), end, out);
    // Parsing stops at the first character that cannot belong to the number, so "5junk" leaves
    // r.ptr short of the end, and a number too big for long sets r.ec. A value outside the range
    // is still left in `out`, so use it only on true.
    return !word.empty() && r.ec == std::errc() && r.ptr == end && out >= low && out <= high;
}

}  // namespace

std::string WindowSettings::defaultPath() { return Paths::join(Paths::dataDir(), "window.cfg"); }

WindowSettings WindowSettings::load(const std::string& path, std::vector<std::string>* problems) {
    WindowSettings s;
    auto tell = [&](const std::string& problem) {
        if (problems) problems->push_back(problem);
    };
    FileRead file = FileRead::regular(path, kMaxFileBytes);
    if (!file.ok) {
        if (!file.missing) tell("cannot read " + path + ": " + file.why + "; the window starts as by default");
        return s;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    std::istringstream in(std::move(file.bytes));
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream words(line);
        std::string key, word, extra;
        if (!(words >> key)) continue;
        words >> word;
        // A third word spoils the line: "width 800 600" is refused, not read as 800. A key without
        // a value counts as alone but fails in wholeIn, its word being empty.
        const bool alone = !(words >> extra);
        auto take = [&](long low, long high, const std::string& expected, auto&& set) {
            long value;
            if (alone && wholeIn(word, low, high, value)) return set(value);
            tell(name + ":" + std::to_string(lineNo) + ": " + key + " " + word + (alone ? "" : " ...") +
                 ": expected " + expected + "; ignored");
        };
        const std::string sizes = std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + " pixels";
        if (key == "width") take(kMinSize, kMaxSize, sizes, [&](long v) { s.width = static_cast<int>(v); });
        else if (key == "height") take(kMinSize, kMaxSize, sizes, [&](long v) { s.height = static_cast<int>(v); });
        else if (key == "fullscreen") take(0, 1, "0 or 1", [&](long v) { s.fullscreen = v != 0; });
        else if (key == "quality")
            take(0, kMaxQuality, "a quality level from 0 to " + std::to_string(kMaxQuality),
                 [&](long v) { s.quality = static_cast<int>(v); });
    }
    return s;
}

bool WindowSettings::save(const std::string& path) const {
    // Taking the error code keeps a failed folder creation from throwing; the caller learns only
    // how the write went.
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ostringstream text;
    text << "width " << width << "\nheight " << height << "\nfullscreen " << (fullscreen ? 1 : 0)
         << "\nquality " << quality << "\n";
    return AtomicFile::write(path, text.str());
}

}  // namespace engine
