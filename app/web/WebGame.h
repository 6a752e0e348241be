#pragma once
// The game in a web page: the window game's run (Session, OpenGL renderer, SDL_mixer sound,
// house adverts, the recording of every game) on the page's canvas, with the frame loop handed
// to the browser. Each animation frame runs one frame of the game on real time, in the
// engine's own frame order; nothing else differs from the desktop's window game.
//
// The page gives the program its words (web/index.html takes them from the page's address):
// --level N, --char N, --seed N, --trace - (the trace on the browser's console) and --verbose.
// The data folder is /data (IndexedDB, see engine/platform/Browser.h), the level files are
// packed into /levels.

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameRecording.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/WindowDevices.h"
#include "content/media/Sounds.h"
#include "engine/platform/WindowSettings.h"

namespace app {

// The options of a page run: the page's words that it may give (any other is refused with a
// message), and the page's own folders.
OptionsParse webOptions(const std::vector<std::string>& pageWords);

class WebGame {
public:
    explicit WebGame(Options options);
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the canvas, the renderer and the sound, and starts the game. False, with one
    // message on `err`, when it cannot.
    bool start(std::ostream& out, std::ostream& err);
    // One frame of the game, at the page's pace. False once the game has quit.
    bool frame();

private:
    std::optional<std::string> fit(Session::Fit& f, std::ostream& err);

    Options options_;
    GameRecording recorded_;
    Session session_;
    DebugEcho echo_;
    std::optional<content::SoundPreparation> sounds_;
    WindowDevices devices_;
    engine::WindowSettings settings_;
    std::string settingsFile_;
    std::chrono::steady_clock::time_point last_;
    long ran_ = 0;
    std::ostream* err_ = nullptr;
};

}  // namespace app
