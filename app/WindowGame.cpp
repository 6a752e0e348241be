#include "app/WindowGame.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Replay.h"
#include "app/ScreenshotWriter.h"
#include "app/Session.h"
#include "app/StartClock.h"
#include "app/Systems.h"
#include "content/Game.h"
#include "content/ads/HouseAdverts.h"
#include "content/media/Sounds.h"
#include "content/ui/Note.h"
#include "content/ui/ReplayBanner.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileOut.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Quality.h"
#include "engine/ui/Canvas.h"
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
};

}  // namespace

bool tellFont(std::ostream& err) {
    const bool found = engine::Font::shared() != nullptr;
    for (const std::string& problem : engine::Font::sharedProblems()) err << "grubdelve: " << problem << "\n";
    if (found && !engine::Font::sharedProblems().empty()) err << "grubdelve: using the font " << engine::Font::sharedPath() << "\n";
    if (!found) err << "grubdelve: no font could be opened, so the game would show no text\n";
    return found;
}

bool startRecording(const Options& o, const Recording& header, Recorder& recorder,
                    std::unique_ptr<engine::FileOut>& file, std::ostream& err) {
    std::string path = o.record, why;
    // Close-on-exec, so the desktop's opener of a web address never holds it.
    file = o.record.empty() ? createRecording(engine::Paths::dataDir(), o.level, path, why)
                            : engine::FileOut::open(path, engine::FileOut::Mode::Replace, &why);
    if (!file && !o.record.empty()) {
        err << "grubdelve: cannot write the recording " << path << " (" << why << ")\n";
        return false;
    }
    if (!file) err << "grubdelve: cannot write the recording " << path << " (" << why << "); playing unrecorded\n";
    if (file && o.record.empty()) pruneRecordings(std::filesystem::path(path).parent_path().string(), kKeptRecordings, path);
    recorder.tellProblemsOn(err, path, file.get());
    recorder.start(file ? &file->stream() : nullptr, header);
    return true;
}

int runWindow(const Options& given, std::ostream& out, std::ostream& err) {
    // A replay runs as its recording began, in a data folder of its own.
    ReplayStart replay;
    const bool replaying = !given.replay.empty();
    if (replaying && !replay.open(given, err)) return 2;
    const Options& o = replaying ? replay.options() : given;
    // What the session's engine runs or serves outlives the session.
    content::HouseAdverts house;
    RecordedHouseAdverts recordedHouse;
    std::unique_ptr<engine::FileOut> recordFile;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<ReplayFeeder> replayLines;
    Session session(o);
    if (!session.loadScript(err)) return 2;
    if (!session.openTrace(out, err)) return 2;
    session.prepare();
    warnAboutTheDataFolder(err);

    const bool shotMode = !o.screenshot.empty();
    // The player's own games are recorded (a scripted or replayed one is its own record).
    const bool recording = !shotMode && !replaying && o.script.empty();
    const std::string settingsFile = engine::WindowSettings::defaultPath();
    // A screenshot or a replay neither reads nor writes the remembered window settings.
    const bool ownSettings = shotMode || replaying;
    std::vector<std::string> settingsProblems;
    engine::WindowSettings settings =
        ownSettings ? engine::WindowSettings() : engine::WindowSettings::load(settingsFile, &settingsProblems);
    for (const std::string& problem : settingsProblems) err << "grubdelve: " << problem << "\n";
    auto saveSettings = [&] {
        if (!settings.save(settingsFile)) err << "grubdelve: cannot write the window settings " << settingsFile << "\n";
    };
    if (replaying) settings.quality = replay.recording().quality;
    engine::Quality::setLevel(settings.quality);
    engine::WindowOptions wo;
    wo.width = o.sizeSet ? o.width : settings.width;
    wo.height = o.sizeSet ? o.height : settings.height;
    wo.fullscreen = !ownSettings && settings.fullscreen;
    wo.vsync = !shotMode;

    // The start as it is before the game reads or writes anything; the file itself is made
    // only once the window and the game have started, so a game that never starts leaves no
    // recording behind (and an existing --record FILE as it was).
    std::optional<Recording> header;
    if (recording) {
        std::string why;
        header = recordingHeader(o, wo.width, wo.height, settings.quality, why);
        if (!header && !o.record.empty()) {
            err << "grubdelve: " << why << "\n";
            return 2;
        }
        if (!header) err << "grubdelve: " << why << "; this game is not recorded\n";
    }

    int status = 0;
    // The adverts: a recorded game shows the house panels, which tell the game their outcomes
    // through the scripted service a frame later, so that its replay (which shows them again)
    // can do the same; a script, or a replay of a game without panels, drives the scripted
    // service alone, as in headless runs; any other run (a screenshot) shows the plain panels.
    recordedHouse.serve(session.scriptedAdverts());
    if (replaying) recordedHouse.forReplay();
    const bool panels = header || (replaying && replay.recording().housePanels);
    engine::AdvertService* adverts = panels                               ? &recordedHouse
                                     : (o.script.empty() && !replaying) ? static_cast<engine::AdvertService*>(&house)
                                                                        : nullptr;
    if (header) {
        recorder = std::make_unique<Recorder>(session.scriptedAdverts(), recordedHouse);
        recorder->setTap(session.proofTap());
    }
    session.proofs().setHousePanels(panels);
    session.build(wo.width, wo.height, adverts);
    session.startTrace();
    session.tellProblemsOn(err);
    engine::Engine& engine = session.engine();
    EngineSystems& systems = session.systems();
    // The debug log (the advertising service's reports among them) is for developers: it reaches
    // the terminal only when asked for.
    int logSink = o.verbose ? engine::Debug::addSink([&err](const std::string& line) { err << "grubdelve: " << line << "\n"; })
                            : 0;

    // Without --level the game starts in the first scene, which leads to the main menu.
    const content::StartRequest request = session.requestFromOptions();
    engine::Window::Failure failure = engine::Window::Failure::None;
    std::string reason;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    const std::optional<std::string> problem = session.start(request);
    // The clips (registered by the start) are made on background threads while the window opens.
    std::optional<content::SoundPreparation> sounds;
    if (!problem) sounds.emplace();
    if (problem) {
        err << "grubdelve: " << *problem << "\n";
        status = 2;
    } else if (!(window = engine::Window::open(wo, &failure, &reason))) {
        err << "grubdelve: " << reason
            << (failure == engine::Window::Failure::NoDisplay ? "; run it with --headless to play without a window" : "")
            << "\n";
        status = 2;
    } else if (!(gl = engine::GlRenderBackend::create(&reason))) {
        err << "grubdelve: " << reason << "\n";
        status = 2;
    } else if (!tellFont(err)) {
        status = 2;
    } else if (recorder && !startRecording(o, *header, *recorder, recordFile, err)) {
        status = 2;
    }

    std::unique_ptr<engine::MixerAudioBackend> audio;
    if (status == 0) {
        // The game plays on without sound when there is no sound device.
        audio = engine::MixerAudioBackend::open(&reason);
        if (audio) {
            engine::setAudioBackend(audio.get());
            // Each clip is converted for the device as soon as it is made, off the game's thread.
            for (const auto& clip : sounds->clips()) audio->prepare(clip);
        } else {
            err << "grubdelve: playing without sound: " << reason << "\n";
        }
        systems.setRenderBackend(gl.get());
        if (recorder) systems.addFirst(recorder.get());
        if (replaying) {
            replayLines = std::make_unique<ReplayFeeder>(replay.recording(), session.scriptedAdverts());
            replayLines->setTap(session.proofTap());
            systems.addFirst(replayLines.get());
        }
        if (shotMode) {
            const long frames = std::max(1L, session.requestedFrames().value_or(kScreenshotFrames));
            // The last frame is read before it is shown (the window's image is undefined after).
            engine::Bitmap image;
            for (long f = 1; f <= frames && !session.quit(); ++f) {
                window->pumpEvents();
                session.runFrame(session.frameTime());
                if (audio) audio->update();
                if (f == frames || session.quit()) image = gl->readFrame();
                window->present();
            }
            if (image.writePng(o.screenshot)) {
                out << "grubdelve: wrote " << o.screenshot << " (" << image.width() << "x" << image.height() << ")\n";
            } else {
                err << "grubdelve: cannot write the screenshot " << o.screenshot << "\n";
                status = 2;
            }
        } else if (replaying) {
            // The recorded frames at their own lengths, paced by real time times the speed.
            const auto& frames = replay.recording().frames;
            ReplayControls controls;
            size_t next = 0;
            double owed = 0.0;
            auto last = std::chrono::steady_clock::now();
            err << "grubdelve: replaying " << given.replay << " (" << frames.size()
                << " frames); Space pauses, Tab plays faster, Escape stops\n";
            while (next < frames.size() && !session.quit() && !ReplayStart::interrupted()) {
                const int width = engine::Screen::width(), height = engine::Screen::height();
                controls.watch();
                const bool open = window->pumpEvents();
                engine::Input::setFeedWatcher({});
                engine::Screen::setSize(width, height);  // the game's screen is the recorded one
                if (!open || controls.stop) break;
                const bool changed = controls.changed;
                if (controls.changed) {
                    controls.changed = false;
                    if (controls.paused) err << "grubdelve: paused\n";
                    else err << "grubdelve: playing at " << controls.speed << "x\n";
                }
                auto now = std::chrono::steady_clock::now();
                if (!controls.paused) owed += std::chrono::duration<double>(now - last).count() * controls.speed;
                last = now;
                // The frames due now are run and only the last of them is drawn: at 8x a frame
                // shown takes eight run, and drawing all of them would hold the speed down to
                // what the renderer manages.
                int ran = 0;
                auto due = [&] {
                    return !controls.paused && next < frames.size() && owed >= frames[next].length && ran < kReplayBatch && !session.quit();
                };
                while (due()) {
                    owed -= frames[next].length;
                    const bool shown = !(next + 1 < frames.size() && owed >= frames[next + 1].length && ran + 1 < kReplayBatch);
                    systems.setRenderBackend(shown ? gl.get() : nullptr);
                    session.runFrame(frames[next].length);
                    ++next;
                    ++ran;
                }
                systems.setRenderBackend(gl.get());
                content::showReplayBanner(controls.paused, controls.speed);
                if (ran == 0 && changed) {
                    // Paused: the game stands still, and its last picture is drawn again with the
                    // banner that says so.
                    engine::Canvas::refreshAll();
                    systems.render().renderPhase();
                }
                if (audio) audio->update();
                if (ran > 0 || changed) window->present();
                else std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (next == frames.size()) {
                if (replay.recording().closed) engine::Application::quit();
                err << "grubdelve: the replay is over\n";
            }
        } else {
            // A scripted game ends, as a headless one does, a second after the script's last
            // line unless --frames or --seconds say otherwise. Given --fps it is the headless
            // game itself: it steps the virtual clock's frames, paced to real time so it can be
            // watched; else its frames last as long as they really take.
            const bool scripted = !o.script.empty();
            const bool virtualClock = scripted && o.fpsSet;
            const long frameLimit = virtualClock ? session.requestedFrames().value_or(Session::framesIn(session.scriptEnd() + 1.0, o.fps))
                                                 : (o.frames ? *o.frames : -1);
            const double secondsLimit = virtualClock ? -1.0 : o.seconds ? *o.seconds : scripted && !o.frames ? session.scriptEnd() + 1.0 : -1.0;
            // The rate button may open the store page in the desktop's browser.
            engine::Application::setUrlOpening(true);
            auto last = std::chrono::steady_clock::now();
            const auto begun = last;
            long ran = 0;
            bool closed = false;
            ScreenshotWriter shots;
            for (long f = 1; !session.quit(); ++f) {
                if (recorder) recorder->watchDevices();
                const bool open = window->pumpEvents();
                if (recorder) recorder->stopWatching();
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
                    const double ahead = engine.realtime() + session.frameTime() - std::chrono::duration<double>(now - begun).count();
                    if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
                    now = std::chrono::steady_clock::now();
                    length = session.frameTime();
                }
                if (recorder) recorder->frame(length, engine.realtime() + length);
                session.runFrame(length);
                ++ran;
                last = now;
                if (audio) audio->update();
                // The frame is read now; the file is written on the writer's thread.
                if (window->takeScreenshotRequest()) shots.write(gl->readFrame(), screenshotPath());
                for (const auto& shot : shots.finished()) tellScreenshot(shot, err, true);
                window->present();
                if (ran == 1 && o.verbose) {
                    err << "grubdelve: the first frame was shown " << std::lround(millisecondsSinceProcessStart())
                        << " ms after the start\n";
                }
                // A quality level chosen in the settings is remembered at once, not only at exit.
                if (engine::Quality::level() != settings.quality) {
                    settings.quality = engine::Quality::level();
                    saveSettings();
                }
                if (f == frameLimit || (secondsLimit >= 0 && engine.realtime() >= secondsLimit)) break;
            }
            if (recorder) recorder->finish(ran, closed);
            for (const auto& shot : shots.finishAll()) tellScreenshot(shot, err, false);
        }
        if (!ownSettings) {
            settings.width = window->windowedWidth();
            settings.height = window->windowedHeight();
            settings.fullscreen = window->fullscreen();
            settings.quality = engine::Quality::level();
            saveSettings();
        }
        systems.setRenderBackend(nullptr);
    }
    engine::setAudioBackend(nullptr);
    audio.reset();
    gl.reset();
    window.reset();
    if (logSink) engine::Debug::removeSink(logSink);
    return status;
}

}  // namespace app
