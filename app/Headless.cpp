#include "app/Headless.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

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
namespace {
constexpr uint64_t kDefaultSeed = 1;
}  // namespace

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

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    std::vector<ScriptEvent> events;
    if (!loadScript(o.script, events, err)) return 2;

    std::unique_ptr<std::ofstream> traceFile;
    std::ostream* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = &out;
    } else if (!o.trace.empty()) {
        traceFile = std::make_unique<std::ofstream>(o.trace, std::ios::trunc);
        if (!*traceFile) {
            err << "grubdelve: cannot write the trace " << o.trace << "\n";
            return 2;
        }
        traceOut = traceFile.get();
    }

    prepareRun(o);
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

        std::unique_ptr<TraceWriter> writer;
        int logSink = 0;
        if (traceOut) {
            writer = std::make_unique<TraceWriter>(*traceOut);
            engine::Trace::setSink([&](std::string_view ev, const std::vector<engine::TraceField>& f) {
                writer->write(ev, f);
            });
            logSink = engine::Debug::addSink([](const std::string& line) {
                engine::Trace::emit("log", {{"text", line}});
            });
        }
        engine.setSceneLoadedListener([](engine::Scene& s) {
            engine::Trace::emit("scene", {{"name", s.name()}, {"index", s.buildIndex()}});
        });

        content::registerGame(engine);
        content::StartRequest request{o.level, o.character};
        if (auto problem = content::start(engine, request)) {
            err << "grubdelve: " << *problem << "\n";
            status = 2;
        } else {
            ScriptFeeder feeder(events, ads);
            // The feeder goes before the input system so what it feeds is seen this frame.
            systems.addFirst(&feeder);
            const double frameTime = 1.0 / o.fps;
            for (long f = 1; f <= frames && !engine::Application::quitRequested(); ++f) engine.runFrame(frameTime);
        }
        // The scene's teardown is not part of the game's story.
        engine::Trace::setSink({});
        if (logSink) engine::Debug::removeSink(logSink);
        engine::setAdvertService(nullptr);
    }
    return status;
}

}  // namespace app
