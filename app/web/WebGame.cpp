#include "app/web/WebGame.h"

#include <optional>
#include <vector>

#include "app/Systems.h"
#include "app/WindowGame.h"
#include "content/Game.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileOut.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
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

WebGame::~WebGame() {
    session_.systems().setRenderBackend(nullptr);
    engine::setAudioBackend(nullptr);
}

bool WebGame::start(std::ostream& out, std::ostream& err) {
    err_ = &err;
    if (!session_.loadScript(err) || !session_.openTrace(out, err)) return false;
    session_.prepare();
    warnAboutTheDataFolder(err);

    // The graphics quality chosen in the settings is remembered, as on the desktop.
    settingsFile_ = engine::WindowSettings::defaultPath();
    std::vector<std::string> settingsProblems;
    settings_ = engine::WindowSettings::load(settingsFile_, &settingsProblems);
    for (const std::string& problem : settingsProblems) err << "grubdelve: " << problem << "\n";
    engine::Quality::setLevel(settings_.quality);

    // The canvas is as large as the page makes it; the recording starts with that size.
    engine::WindowOptions wo;
    engine::Window::Failure failure = engine::Window::Failure::None;
    std::string reason;
    window_ = engine::Window::open(wo, &failure, &reason);
    if (!window_) {
        err << "grubdelve: " << reason << "\n";
        return false;
    }
    const int width = window_->drawableWidth(), height = window_->drawableHeight();

    // Every game is recorded, as the window game's are: the newest ones stay in
    // <data dir>/replays, and the headless driver replays them frame for frame.
    std::string why;
    std::optional<Recording> header = recordingHeader(options_, width, height, settings_.quality, why);
    if (!header) err << "grubdelve: " << why << "; this game is not recorded\n";
    house_.serve(session_.scriptedAdverts());
    if (header) recorder_ = std::make_unique<Recorder>(session_.scriptedAdverts(), house_);
    session_.build(width, height, &house_);
    session_.startTrace();
    session_.tellProblemsOn(err);
    if (options_.verbose) {
        engine::Debug::addSink([&err](const std::string& line) { err << "grubdelve: " << line << "\n"; });
    }
    if (auto problem = session_.start(session_.requestFromOptions())) {
        err << "grubdelve: " << *problem << "\n";
        return false;
    }
    // The clips are made on worker threads while the first frames run.
    sounds_.emplace();
    if (!(gl_ = engine::GlRenderBackend::create(&reason))) {
        err << "grubdelve: " << reason << "\n";
        return false;
    }
    if (!tellFont(err) || (recorder_ && !startRecording(options_, *header, *recorder_, recordFile_, err))) return false;
    // The browser lets sound start only once the player has touched or clicked the page (the
    // page resumes it then); until that the mixer is silent and the game plays on.
    audio_ = engine::MixerAudioBackend::open(&reason);
    if (audio_) {
        engine::setAudioBackend(audio_.get());
        for (const auto& clip : sounds_->clips()) audio_->prepare(clip);
    } else {
        err << "grubdelve: playing without sound: " << reason << "\n";
    }
    session_.systems().setRenderBackend(gl_.get());
    if (recorder_) session_.systems().addFirst(recorder_.get());
    engine::Application::setUrlOpening(true);
    last_ = std::chrono::steady_clock::now();
    return true;
}

bool WebGame::frame() {
    if (session_.quit()) return false;
    if (recorder_) recorder_->watchDevices();
    window_->pumpEvents();
    if (recorder_) recorder_->stopWatching();
    const auto now = std::chrono::steady_clock::now();
    // A frame as long as the one before took, within the engine's bounds (a page in the
    // background gets no frames, and its first one back would otherwise be minutes long).
    const double length = engine::Engine::boundedFrame(std::chrono::duration<double>(now - last_).count());
    last_ = now;
    if (recorder_) recorder_->frame(length, session_.engine().realtime() + length);
    session_.runFrame(length);
    ++ran_;
    if (audio_) audio_->update();
    window_->present();
    if (engine::Quality::level() != settings_.quality) {
        settings_.quality = engine::Quality::level();
        if (settings_.save(settingsFile_)) engine::Browser::dataChanged();
        else if (err_) *err_ << "grubdelve: cannot write " << settingsFile_ << "\n";
    }
    if (!session_.quit()) return true;
    // The game quit (the back key in the main menu): the recording ends, the data is stored.
    if (recorder_) recorder_->finish(ran_, false);
    recordFile_.reset();
    engine::Browser::dataChanged();
    return false;
}

}  // namespace app
