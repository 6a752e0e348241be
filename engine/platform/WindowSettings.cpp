/*
 * Reads and writes the window's remembered state as text. Loading starts from the defaults and
 * overwrites a field only when its line parses and passes any range check, so one bad line costs
 * one field. Saving writes the same keys that loading recognises, so the two must change together.
 */
#include "engine/platform/WindowSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"

namespace engine {

std::string WindowSettings::defaultPath() { return Paths::join(Paths::dataDir(), "window.cfg"); }

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings s;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        long value;
        // A repeated key takes its last accepted value, and text after the number is ignored:
        // "width 800 px" gives 800.
        if (!(words >> key >> value)) continue;
        if (key == "width" && value >= kMinSize && value <= kMaxSize) s.width = static_cast<int>(value);
        if (key == "height" && value >= kMinSize && value <= kMaxSize) s.height = static_cast<int>(value);
        if (key == "fullscreen") s.fullscreen = value != 0;
        if (key == "quality" && value >= 0 && value <= 5) s.quality = static_cast<int>(value);
    }
    return s;
}

bool WindowSettings::save(const std::string& path) const {
    std::error_code ec;
    std::filesystem::path p(path);
    // With `ec` passed, a folder that cannot be made does not throw; the stream below then fails
    // to open.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    out << "width " << width << "\nheight " << height << "\nfullscreen " << (fullscreen ? 1 : 0)
        << "\nquality " << quality << "\n";
    return static_cast<bool>(out);
}

}  // namespace engine
