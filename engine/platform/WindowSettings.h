#pragma once
// What the window remembers between runs, in a small text file in the data folder
// ("window.cfg", one "key value" a line): its size outside fullscreen, whether it was
// fullscreen, and the graphics quality level. Missing, unreadable or silly values fall back
// to the defaults, so a damaged file never stops the game.

#include <string>

namespace engine {

struct WindowSettings {
    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int quality = 3;

    // <data dir>/window.cfg
    static std::string defaultPath();
    static WindowSettings load(const std::string& path);
    // Creates the folder when needed; false when the file cannot be written.
    bool save(const std::string& path) const;
};

}  // namespace engine
