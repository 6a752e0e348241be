#include "app/web/WebGame.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/render/Quality.h"

namespace app {
namespace {

// Where the page keeps the game's files.
constexpr const char* kDataDir = "/data";
constexpr const char* kLevelDir = "/levels";

}  // namespace

OptionsParse webOptions(const std::vector<std::string>& pageWords) {
    // Only words that choose a game; none that name a file or a folder of the page.
    std::vector<std::string> args{"--data-dir", kDataDir, "--assets", kLevelDir};
    for (size_t i = 0; i < pageWords.size(); ++i) {
        const std::string& w = pageWords[i];
        const bool valued = w == "--level" || w == "--char" || w == "--seed";
        if (w == "--verbose") {
            args.push_back(w);
        } else if (w == "--trace" && i + 1 < pageWords.size() && pageWords[i + 1] == "-") {
            args.insert(args.end(), {w, "-"});
            ++i;
        } else if (valued && i + 1 < pageWords.size()) {
            args.insert(args.end(), {w, pageWords[i + 1]});
            ++i;
        } else {
            OptionsParse refused;
            refused.error = "the page cannot ask for " + w;
            return refused;
        }
    }
    return parseOptions(args);
}

WebGame::WebGame(Options options) : options_(options), session_(std::move(options)) {}

// The remembered graphics quality, the canvas (as large as the page makes it: the screen and
// the recording start with that size), the recording of the game, and the house panels.
std::optional<std::string> WebGame::fit(Session::Fit& f, std::ostream& err) {
    settingsFile_ = engine::WindowSettings::defaultPath();
    std::vector<std::string> settingsProblems;
    settings_ = engine::WindowSettings::load(settingsFile_, &settingsProblems);
    for (const std::string& problem : settingsProblems) err << "grubdelve: " << problem << "\n";
    engine::Quality::setLevel(settings_.quality);
    if (auto reason = devices_.openWindow(engine::WindowOptions())) return "grubdelve: " + *reason;
    f.width = devices_.window().drawableWidth();
    f.height = devices_.window().drawableHeight();
    // Every game is recorded, as the window game's are: the newest ones stay in
    // <data dir>/replays, and the headless driver replays them frame for frame.
    if (auto problem = recorded_.fit(session_, f.width, f.height, settings_.quality, err)) return problem;
    f.adverts = recorded_.adverts();
    if (options_.verbose) echo_.start(err);
    return std::nullopt;
}

bool WebGame::start(std::ostream& out, std::ostream& err) {
    err_ = &err;
    if (auto problem = session_.begin(&out, &err, [&](Session::Fit& f) { return fit(f, err); })) {
        err << *problem << "\n";
        return false;
    }
    // The clips are made on worker threads while the first frames run.
    sounds_.emplace();
    if (auto reason = devices_.openRenderer()) {
        err << "grubdelve: " << *reason << "\n";
        return false;
    }
    if (!tellFont(err) || !recorded_.start(session_, err)) return false;
    // The browser lets sound start only once the player has touched or clicked the page (the
    // page resumes it then); until that the mixer is silent and the game plays on.
    devices_.openSound(sounds_->clips(), err);
    devices_.drawWith(session_.systems());
    engine::Application::setUrlOpening(true);
    last_ = std::chrono::steady_clock::now();
    return true;
}

bool WebGame::frame() {
    if (session_.quit()) return false;
    recorded_.watchDevices();
    devices_.window().pumpEvents();
    recorded_.stopWatching();
    const auto now = std::chrono::steady_clock::now();
    // A frame as long as the one before took, within the engine's bounds (a page in the
    // background gets no frames, and its first one back would otherwise be minutes long).
    const double length = engine::Engine::boundedFrame(std::chrono::duration<double>(now - last_).count());
    last_ = now;
    recorded_.frame(length, session_.engine().realtime() + length);
    session_.runFrame(length);
    ++ran_;
    devices_.updateSound();
    devices_.window().present();
    if (engine::Quality::level() != settings_.quality) {
        settings_.quality = engine::Quality::level();
        if (settings_.save(settingsFile_)) engine::Browser::dataChanged();
        else if (err_) *err_ << "grubdelve: cannot write " << settingsFile_ << "\n";
    }
    if (!session_.quit()) return true;
    // The game quit (the back key in the main menu): the recording ends, the data is stored.
    recorded_.finish(ran_, false);
    engine::Browser::dataChanged();
    return false;
}

}  // namespace app
