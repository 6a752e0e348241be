#include "app/WindowGame.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Session.h"
#include "app/Systems.h"
#include "content/Game.h"
#include "content/ads/HouseAdverts.h"
#include "content/media/Sounds.h"
#include "content/ui/Note.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Quality.h"

namespace app {
namespace {

constexpr long kScreenshotFrames = 30;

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

}  // namespace

int runWindow(const Options& o, std::ostream& out, std::ostream& err) {
    // The house panels outlive the session, which may still hold them as its advert service.
    content::HouseAdverts house;
    Session session(o);
    if (!session.loadScript(err)) return 2;
    session.prepare();

    const bool shotMode = !o.screenshot.empty();
    const std::string settingsFile = engine::WindowSettings::defaultPath();
    engine::WindowSettings settings =
        shotMode ? engine::WindowSettings() : engine::WindowSettings::load(settingsFile);
    engine::Quality::setLevel(settings.quality);
    engine::WindowOptions wo;
    wo.width = o.sizeSet ? o.width : settings.width;
    wo.height = o.sizeSet ? o.height : settings.height;
    wo.fullscreen = !shotMode && settings.fullscreen;
    wo.vsync = !shotMode;

    int status = 0;
    // With a script the adverts follow it, as in headless runs; else the house panels show.
    session.build(wo.width, wo.height, o.script.empty() ? &house : nullptr);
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
        if (shotMode) {
            const long frames = std::max(1L, session.requestedFrames().value_or(kScreenshotFrames));
            for (long f = 1; f <= frames && !session.quit(); ++f) {
                window->pumpEvents();
                session.runFrame(session.frameTime());
                if (audio) audio->update();
                window->present();
            }
            engine::Bitmap image = gl->readFrame();
            if (image.writePng(o.screenshot)) {
                out << "grubdelve: wrote " << o.screenshot << " (" << image.width() << "x" << image.height() << ")\n";
            } else {
                err << "grubdelve: cannot write the screenshot " << o.screenshot << "\n";
                status = 2;
            }
        } else {
            const long frameLimit = o.frames ? *o.frames : -1;
            const double secondsLimit = o.seconds ? *o.seconds : -1.0;
            // The rate button may open the store page in the desktop's browser.
            engine::Application::setUrlOpening(true);
            auto last = std::chrono::steady_clock::now();
            for (long f = 1; !session.quit(); ++f) {
                if (!window->pumpEvents()) {
                    engine::Application::quit();  // the window was closed
                    break;
                }
                auto now = std::chrono::steady_clock::now();
                session.runFrame(std::chrono::duration<double>(now - last).count());
                last = now;
                if (audio) audio->update();
                if (window->takeScreenshotRequest()) {
                    std::string path = screenshotPath();
                    if (gl->readFrame().writePng(path)) {
                        engine::Debug::log("screenshot saved to " + path);
                        content::showNote("Screenshot saved");
                    } else {
                        engine::Debug::log("cannot write the screenshot " + path);
                        content::showNote("The screenshot could not be saved");
                    }
                }
                window->present();
                // A quality level chosen in the settings is remembered at once, not only at exit.
                if (engine::Quality::level() != settings.quality) {
                    settings.quality = engine::Quality::level();
                    if (!settings.save(settingsFile)) engine::Debug::log("cannot write the window settings " + settingsFile);
                }
                if (f == frameLimit || (secondsLimit >= 0 && engine.realtime() >= secondsLimit)) break;
            }
            settings.width = window->windowedWidth();
            settings.height = window->windowedHeight();
            settings.fullscreen = window->fullscreen();
            settings.quality = engine::Quality::level();
            if (!settings.save(settingsFile)) engine::Debug::log("cannot write the window settings " + settingsFile);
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
