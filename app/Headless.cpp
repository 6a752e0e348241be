#include "app/Headless.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Replay.h"
#include "app/ScriptFeeder.h"
#include "app/Systems.h"
#include "app/TraceWriter.h"
#include "content/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"

#ifndef GRUBDELVE_DEFAULT_ASSETS
#define GRUBDELVE_DEFAULT_ASSETS "assets/levels"
#endif
#ifndef GRUBDELVE_INSTALLED_ASSETS
#define GRUBDELVE_INSTALLED_ASSETS "share/grubdelve/levels"
#endif

namespace app {

std::string defaultAssetDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An installed game: PREFIX/bin/grubdelve finds PREFIX/share/grubdelve/levels, wherever
    // PREFIX is (a package, /usr/local, a folder in the home).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        const fs::path installed = exe.parent_path().parent_path() / GRUBDELVE_INSTALLED_ASSETS;
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    // A game run from its build tree reads the levels of its source tree.
    return GRUBDELVE_DEFAULT_ASSETS;
}

void applyPaths(const Options& o) {
    engine::Paths::setAssetDir(o.assets.empty() ? defaultAssetDir() : o.assets);
    engine::Paths::setDataDir(o.dataDir.empty() ? engine::Paths::defaultDataDir() : o.dataDir);
    engine::Preferences::openShared();
}

void prepareRun(const Options& o) {
    applyPaths(o);
    engine::Random::seed(o.seed.value_or(kDefaultSeed));
    engine::Input::reset();
    engine::Application::reset();
    // A run starts at the default graphics quality; the window game then applies its remembered one.
    engine::Quality::setLevel(engine::Quality::kDefault);
}

int runHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    // A replay runs as its recording began, in a data folder of its own.
    ReplayStart replay;
    if (!given.replay.empty() && !replay.open(given, err)) return 2;
    const Options& o = given.replay.empty() ? given : replay.options();
    std::vector<ScriptEvent> events;
    if (!loadScript(o.script, events, err)) return 2;

    RunTrace trace;
    if (!trace.open(o.trace, out, err)) return 2;

    prepareRun(o);
    if (!o.replay.empty()) engine::Quality::setLevel(replay.recording().quality);
    engine::Screen::setSize(o.width, o.height);

    long frames;
    if (o.frames) {
        frames = *o.frames;
    } else {
        double seconds = o.seconds ? *o.seconds : (events.empty() ? 0.0 : events.back().time) + 1.0;
        frames = static_cast<long>(std::ceil(seconds * o.fps - 1e-9));
    }

    int status = 0;
    {
        engine::Engine engine;
        EngineSystems systems(engine);
        engine::ScriptedAdvertService ads;
        engine::setAdvertService(&ads);

        trace.start(engine);

        content::registerGame(engine);
        content::StartRequest request{o.level, o.character};
        if (auto problem = content::start(engine, request)) {
            err << "grubdelve: " << *problem << "\n";
            status = 2;
        } else {
            ScriptFeeder feeder(events, ads);
            // The feeder goes before the input system so what it feeds is seen this frame.
            systems.addFirst(&feeder);
            if (!o.replay.empty()) {
                // Every frame as long as it was in the recorded run.
                ReplayFeeder lines(replay.recording(), ads);
                systems.addFirst(&lines);
                for (const Recording::Frame& f : replay.recording().frames) {
                    if (engine::Application::quitRequested()) break;
                    engine.runFrame(f.length);
                }
                // The window was closed after the last frame: the run was asked to quit.
                if (replay.recording().closed) engine::Application::quit();
            } else {
                const double frameTime = 1.0 / o.fps;
                for (long f = 1; f <= frames && !engine::Application::quitRequested(); ++f) engine.runFrame(frameTime);
            }
        }
        trace.stop();
        engine::setAdvertService(nullptr);
    }
    return status;
}

}  // namespace app
