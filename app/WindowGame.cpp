#include "app/WindowGame.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRecording.h"
#include "app/ReplayRun.h"
#include "app/ScreenshotWriter.h"
#include "app/Session.h"
#include "app/Systems.h"
#include "app/StartClock.h"
#include "app/WindowDevices.h"
#include "content/ads/HouseAdverts.h"
#include "content/media/Sounds.h"
#include "content/ui/Note.h"
#include "content/ui/ReplayBanner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Quality.h"
#include "game/lang/Localization.h"

namespace app {
namespace {

constexpr long kScreenshotFrames = 30;
// The most recorded frames a replay runs between two pictures (at 8x on a slow machine).
constexpr int kReplayBatch = 64;

// <data dir>/screenshots/grubdelve-YYYYMMDD-HHMMSS-N.png, N counting within the run.
std::string screenshotPath() {
    static int count = 0;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string dir = engine::Paths::join(engine::Paths::dataDir(), "screenshots");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return engine::Paths::join(dir, std::string("grubdelve-") + stamp + "-" + std::to_string(++count) + ".png");
}

// A path as a player would write it: the home folder as "~".
std::string homeShortened(const std::string& path) {
    const char* home = std::getenv("HOME");
    const std::string h = home ? home : "";
    if (h.size() > 1 && path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
        return "~" + path.substr(h.size());
    return path;
}

// Where a screenshot went, or that it could not be saved. The player's own act, not the
// game's: told on the terminal (standard error, as standard output may carry the trace) and,
// while the game runs, on screen; never in the game's log or trace, so the replay of a recorded
// game writes the same trace.
void tellScreenshot(const ScreenshotWriter::Done& shot, std::ostream& err, bool onScreen) {
    if (shot.written) err << "grubdelve: screenshot saved to " << shot.path << std::endl;
    else err << "grubdelve: cannot write the screenshot " << shot.path << std::endl;
    if (onScreen)
        content::showNote(Localization::Get(shot.written ? "ScreenshotSaved" : "ScreenshotNotSaved"),
                          homeShortened(shot.path));
}

// The viewer's keys while a recording plays in the window: the player's input does not reach
// the game, whose input is the recording's.
struct ReplayControls {
    bool paused = false;
    int speed = 1;  // 1, 2, 4 or 8 recorded seconds a real second
    bool stop = false;
    bool changed = false;

    void watch() {
        engine::Input::setFeedWatcher([this](const engine::Input::Feed& f) {
            if (f.kind != engine::Input::Feed::Kind::KeyDown) return false;
            if (f.key == engine::Key::Space) paused = !paused, changed = true;
            if (f.key == engine::Key::Tab) speed = speed >= 8 ? 1 : speed * 2, changed = true;
            if (f.key == engine::Key::Escape) stop = true;
            return false;
        });
    }
    // Says what the viewer's keys changed, once.
    void tell(std::ostream& err) {
        if (!changed) return;
        changed = false;
        if (paused) err << "grubdelve: paused\n";
        else err << "grubdelve: playing at " << speed << "x\n";
    }
};

// One game in a window, from its start to its end: a screenshot, a replay, or the player's own
// game (recorded).
class WindowRun {
public:
    WindowRun(const Options& o, ReplayRun* replay, std::ostream& out, std::ostream& err)
        : o_(o), replay_(replay), out_(out), err_(err), session_(o) {}

    // The run's exit status: 0, or 2 with the reason told on `err`.
    int play() {
        if (auto problem = session_.begin(&out_, &err_, [this](Session::Fit& f) { return fit(f); })) {
            err_ << *problem << "\n";
            return 2;
        }
        // The clips (registered by the start) are made on background threads while the window opens.
        sounds_.emplace();
        if (!openDevices()) return 2;
        int status = 0;
        if (shotMode_) status = playScreenshot();
        else if (replay_) playReplay();
        else playLive();
        if (!ownSettings_) rememberWindow();
        return status;
    }

private:
    std::optional<std::string> fit(Session::Fit& f);
    bool openDevices();
    int playScreenshot();
    void playReplay();
    int replayDue(const std::vector<Recording::Frame>& frames, size_t& next, double& owed, bool paused);
    void replayBanner(const ReplayControls& controls, bool redraw);
    void playLive();
    void liveFrame(double length, ScreenshotWriter& shots);
    void rememberWindow();
    void saveSettings() {
        if (!settings_.save(settingsFile_)) err_ << "grubdelve: cannot write the window settings " << settingsFile_ << "\n";
    }

    const Options& o_;
    ReplayRun* replay_;
    std::ostream& out_;
    std::ostream& err_;
    const bool shotMode_ = !o_.screenshot.empty();
    // A screenshot or a replay neither reads nor writes the remembered window settings.
    const bool ownSettings_ = shotMode_ || replay_;
    long shown_ = 0;  // the player's frames shown so far
    engine::WindowSettings settings_;
    std::string settingsFile_;
    engine::WindowOptions wo_;
    // What the session's engine serves or runs outlives the session.
    content::HouseAdverts house_;
    GameRecording recorded_;
    Session session_;
    DebugEcho echo_;
    std::optional<content::SoundPreparation> sounds_;
    WindowDevices devices_;
};

// The window's settings and size, and what the player sees of adverts: a recorded game shows the
// house panels, which tell the game their outcomes through the scripted service a frame later,
// so that its replay (which shows them again) can do the same; a script, or a replay of a game
// without panels, drives the scripted service alone, as in headless runs; any other run (a
// screenshot) shows the plain panels.
std::optional<std::string> WindowRun::fit(Session::Fit& f) {
    settingsFile_ = engine::WindowSettings::defaultPath();
    std::vector<std::string> problems;
    settings_ = ownSettings_ ? engine::WindowSettings() : engine::WindowSettings::load(settingsFile_, &problems);
    for (const std::string& problem : problems) err_ << "grubdelve: " << problem << "\n";
    if (replay_) {
        replay_->fit(session_, f);
        settings_.quality = replay_->recording().quality;
    }
    engine::Quality::setLevel(settings_.quality);
    wo_.width = o_.sizeSet ? o_.width : settings_.width;
    wo_.height = o_.sizeSet ? o_.height : settings_.height;
    wo_.fullscreen = !ownSettings_ && settings_.fullscreen;
    wo_.vsync = !shotMode_;
    // The player's own games are recorded (a scripted or replayed one is its own record). The
    // file itself is made only once the window and the game have started, so a game that never
    // starts leaves no recording behind (and an existing --record FILE as it was).
    if (!shotMode_ && !replay_ && o_.script.empty()) {
        if (auto problem = recorded_.fit(session_, wo_.width, wo_.height, settings_.quality, err_)) return problem;
    }
    if (recorded_.recorded()) f.adverts = recorded_.adverts();
    else if (!replay_ && o_.script.empty()) f.adverts = &house_;
    f.width = wo_.width;
    f.height = wo_.height;
    // The debug log (the advertising service's reports among them) is for developers: it reaches
    // the terminal only when asked for.
    if (o_.verbose) echo_.start(err_);
    return std::nullopt;
}

bool WindowRun::openDevices() {
    engine::Window::Failure failure = engine::Window::Failure::None;
    if (auto reason = devices_.openWindow(wo_, &failure)) {
        err_ << "grubdelve: " << *reason
             << (failure == engine::Window::Failure::NoDisplay ? "; run it with --headless to play without a window" : "")
             << "\n";
        return false;
    }
    if (auto reason = devices_.openRenderer()) {
        err_ << "grubdelve: " << *reason << "\n";
        return false;
    }
    if (!tellFont(err_) || !recorded_.start(session_, err_)) return false;
    // The game plays on without sound when there is no sound device.
    devices_.openSound(sounds_->clips(), err_);
    devices_.drawWith(session_.systems());
    if (replay_) replay_->feed(session_);
    return true;
}

int WindowRun::playScreenshot() {
    const long frames = std::max(1L, session_.requestedFrames().value_or(kScreenshotFrames));
    // The last frame is read before it is shown (the window's image is undefined after).
    engine::Bitmap image;
    for (long f = 1; f <= frames && !session_.quit(); ++f) {
        devices_.window().pumpEvents();
        session_.runFrame(session_.frameTime());
        devices_.updateSound();
        if (f == frames || session_.quit()) image = devices_.renderer().readFrame();
        devices_.window().present();
    }
    if (!image.writePng(o_.screenshot)) {
        err_ << "grubdelve: cannot write the screenshot " << o_.screenshot << "\n";
        return 2;
    }
    out_ << "grubdelve: wrote " << o_.screenshot << " (" << image.width() << "x" << image.height() << ")\n";
    return 0;
}

// The recorded frames at their own lengths, paced by real time times the speed.
void WindowRun::playReplay() {
    const auto& frames = replay_->recording().frames;
    ReplayControls controls;
    size_t next = 0;
    double owed = 0.0;
    auto last = std::chrono::steady_clock::now();
    err_ << "grubdelve: replaying " << o_.replay << " (" << frames.size()
         << " frames); Space pauses, Tab plays faster, Escape stops\n";
    while (next < frames.size() && !session_.quit() && !ReplayRun::interrupted()) {
        const int width = engine::Screen::width(), height = engine::Screen::height();
        controls.watch();
        const bool open = devices_.window().pumpEvents();
        engine::Input::setFeedWatcher({});
        engine::Screen::setSize(width, height);  // the game's screen is the recorded one
        if (!open || controls.stop) break;
        const bool changed = controls.changed;
        controls.tell(err_);
        auto now = std::chrono::steady_clock::now();
        if (!controls.paused) owed += std::chrono::duration<double>(now - last).count() * controls.speed;
        last = now;
        const int ran = replayDue(frames, next, owed, controls.paused);
        replayBanner(controls, ran == 0 && changed);
        devices_.updateSound();
        if (ran > 0 || changed) devices_.window().present();
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    replay_->ended(next);
    if (next == frames.size()) err_ << "grubdelve: the replay is over\n";
}

// The recorded frames due now, from `next` on: only the last of them is drawn, since at 8x a
// frame shown takes eight run, and drawing all of them would hold the speed down to what the
// renderer manages. Returns how many ran.
int WindowRun::replayDue(const std::vector<Recording::Frame>& frames, size_t& next, double& owed, bool paused) {
    int ran = 0;
    auto due = [&] { return !paused && next < frames.size() && owed >= frames[next].length && ran < kReplayBatch && !session_.quit(); };
    while (due()) {
        owed -= frames[next].length;
        const bool shown = !(next + 1 < frames.size() && owed >= frames[next + 1].length && ran + 1 < kReplayBatch);
        session_.systems().setRenderBackend(shown ? &devices_.renderer() : nullptr);
        session_.runFrame(frames[next].length);
        ++next;
        ++ran;
    }
    session_.systems().setRenderBackend(&devices_.renderer());
    return ran;
}

// The banner that says the replay's state; when paused (`redraw`), the game stands still and its
// last picture is drawn again with the banner that says so.
void WindowRun::replayBanner(const ReplayControls& controls, bool redraw) {
    content::showReplayBanner(controls.paused, controls.speed);
    if (!redraw) return;
    session_.systems().ui().refreshAll();
    session_.systems().render().renderPhase();
}

// The player's own game, on real time, until it quits, the window closes or --frames or
// --seconds are over. A scripted game ends, as a headless one does, a second after the script's
// last line unless --frames or --seconds say otherwise. Given --fps it is the headless game
// itself: it steps the virtual clock's frames, paced to real time so it can be watched; else
// its frames last as long as they really take.
void WindowRun::playLive() {
    const bool scripted = !o_.script.empty();
    const bool virtualClock = scripted && o_.fpsSet;
    const long frameLimit = virtualClock ? session_.requestedFrames().value_or(Session::framesIn(session_.scriptEnd() + 1.0, o_.fps))
                                         : (o_.frames ? *o_.frames : -1);
    const double secondsLimit = virtualClock ? -1.0 : o_.seconds ? *o_.seconds : scripted && !o_.frames ? session_.scriptEnd() + 1.0 : -1.0;
    // The rate button may open the store page in the desktop's browser.
    engine::Application::setUrlOpening(true);
    auto last = std::chrono::steady_clock::now();
    const auto begun = last;
    long ran = 0;
    bool closed = false;
    ScreenshotWriter shots;
    for (long f = 1; !session_.quit(); ++f) {
        recorded_.watchDevices();
        const bool open = devices_.window().pumpEvents();
        recorded_.stopWatching();
        if (!open) {
            closed = true;
            engine::Application::quit();  // the window was closed
            break;
        }
        auto now = std::chrono::steady_clock::now();
        // As the engine takes it, so that the recording holds the frame the game ran.
        double length = engine::Engine::boundedFrame(std::chrono::duration<double>(now - last).count());
        if (virtualClock) {
            // Never ahead of real time: a fast machine waits for the frame's due time.
            const double ahead = session_.engine().realtime() + session_.frameTime() - std::chrono::duration<double>(now - begun).count();
            if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
            now = std::chrono::steady_clock::now();
            length = session_.frameTime();
        }
        last = now;
        liveFrame(length, shots);
        ++ran;
        if (f == frameLimit || (secondsLimit >= 0 && session_.engine().realtime() >= secondsLimit)) break;
    }
    recorded_.finish(ran, closed);
    for (const auto& shot : shots.finishAll()) tellScreenshot(shot, err_, false);
}

void WindowRun::liveFrame(double length, ScreenshotWriter& shots) {
    recorded_.frame(length, session_.engine().realtime() + length);
    session_.runFrame(length);
    devices_.updateSound();
    // The frame is read now; the file is written on the writer's thread.
    if (devices_.window().takeScreenshotRequest()) shots.write(devices_.renderer().readFrame(), screenshotPath());
    for (const auto& shot : shots.finished()) tellScreenshot(shot, err_, true);
    devices_.window().present();
    if (++shown_ == 1 && o_.verbose) {
        err_ << "grubdelve: the first frame was shown " << std::lround(millisecondsSinceProcessStart())
             << " ms after the start\n";
    }
    // A quality level chosen in the settings is remembered at once, not only at exit.
    if (engine::Quality::level() != settings_.quality) {
        settings_.quality = engine::Quality::level();
        saveSettings();
    }
}

// The window as the player leaves it, for the next game.
void WindowRun::rememberWindow() {
    settings_.width = devices_.window().windowedWidth();
    settings_.height = devices_.window().windowedHeight();
    settings_.fullscreen = devices_.window().fullscreen();
    settings_.quality = engine::Quality::level();
    saveSettings();
}

}  // namespace

int runWindow(const Options& given, std::ostream& out, std::ostream& err) {
    // A replay runs as its recording began, in a data folder of its own.
    ReplayRun replay;
    const bool replaying = !given.replay.empty();
    if (replaying && !replay.open(given, err)) return 2;
    WindowRun run(replaying ? replay.options() : given, replaying ? &replay : nullptr, out, err);
    return run.play();
}

}  // namespace app
