#pragma once
// What the window remembers between runs, in a small text file in the data folder
// ("window.cfg", one "key value" a line): its size outside fullscreen, whether it was
// fullscreen, and the graphics quality level. A damaged file never stops the game: a file that
// cannot be read as a plain file of at most kMaxFileBytes (a pipe, a device, a folder) is
// ignored whole, and a value that is not a whole number in its range ("fullscreen -7",
// "quality 5junk") is ignored alone; each keeps its default, and the problems are told.
// The file is replaced whole when it is written (AtomicFile), never truncated in place.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;
    static constexpr int kMaxQuality = 5;
    static constexpr size_t kMaxFileBytes = 4096;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int quality = 3;

    // <data dir>/window.cfg
    static std::string defaultPath();
    // The settings in the file, the defaults where it says nothing usable. Each problem, one
    // line for a player ("window.cfg:3: fullscreen -7: expected 0 or 1; ignored"), goes to
    // `problems` when given.
    static WindowSettings load(const std::string& path, std::vector<std::string>* problems = nullptr);
    // Creates the folder when needed; false when the file cannot be written.
    bool save(const std::string& path) const;
};

}  // namespace engine
