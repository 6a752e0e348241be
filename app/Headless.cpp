#include "app/Headless.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "app/Script.h"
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
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

#ifndef GRUBDELVE_DEFAULT_ASSETS
#define GRUBDELVE_DEFAULT_ASSETS "assets/levels"
#endif

namespace app {
namespace {

constexpr uint64_t kDefaultSeed = 1;

// Feeds one script event into the engine in the input phase of the frame it falls in.
void apply(const ScriptEvent& ev, engine::ScriptedAdvertService& ads) {
    using K = ScriptEvent::Kind;
    switch (ev.kind) {
        case K::Axis:
            engine::Input::setAxis(ev.name, ev.value);
            break;
        case K::Key:
            engine::Input::pressKey(*engine::keyFromName(ev.name));
            break;
        case K::Click: {
            engine::GameObject* target = engine::Engine::get().findByPath(ev.name);
            if (!target || !target->activeInHierarchy() || !engine::Input::click(target)) {
                engine::Debug::log("click: no active widget at " + ev.name);
            }
            break;
        }
        case K::Pointer: {
            engine::PointerEvent p;
            p.pointer = ev.pointer;
            p.phase = ev.what == "down" ? engine::PointerPhase::Down
                      : ev.what == "drag" ? engine::PointerPhase::Drag
                                          : engine::PointerPhase::Up;
            p.position = {ev.x, ev.y};
            p.hasPosition = ev.hasPosition;
            engine::Input::pointer(p);
            break;
        }
        case K::Advert:
            ads.scriptEvent(ev.name == "rewarded" ? engine::AdvertKind::Rewarded
                                                  : engine::AdvertKind::Interstitial,
                            ev.what);
            break;
        case K::Quit:
            break;
    }
}

// Hands the script's events to the engine in the input phase of the frame they fall in.
struct ScriptFeeder : engine::EngineSystem {
    ScriptFeeder(const std::vector<ScriptEvent>& e, engine::ScriptedAdvertService& a)
        : events(e), ads(a) {}
    const std::vector<ScriptEvent>& events;
    engine::ScriptedAdvertService& ads;
    size_t next = 0;
    bool quit = false;
    void inputPhase() override {
        double now = engine::Engine::get().realtime();
        while (!quit && next < events.size() && events[next].time <= now + 1e-9) {
            if (events[next].kind == ScriptEvent::Kind::Quit) {
                quit = true;
            } else {
                apply(events[next], ads);
            }
            ++next;
        }
    }
};

}  // namespace

void applyPaths(const Options& o) {
    engine::Paths::setAssetDir(o.assets.empty() ? std::string(GRUBDELVE_DEFAULT_ASSETS) : o.assets);
    engine::Paths::setDataDir(o.dataDir.empty() ? engine::Paths::defaultDataDir() : o.dataDir);
    engine::Preferences::openShared();
}

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    std::vector<ScriptEvent> events;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            err << "grubdelve: cannot read the script " << o.script << "\n";
            return 2;
        }
        ScriptParse parsed = parseScript(in, o.script);
        if (parsed.error) {
            err << parsed.error->message() << "\n";
            return 2;
        }
        events = std::move(parsed.events);
    }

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

    applyPaths(o);
    engine::Random::seed(o.seed.value_or(kDefaultSeed));
    engine::Screen::setSize(o.width, o.height);
    engine::Input::reset();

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
            for (long f = 1; f <= frames && !feeder.quit; ++f) engine.runFrame(frameTime);
        }
        // The scene's teardown is not part of the game's story.
        engine::Trace::setSink({});
        if (logSink) engine::Debug::removeSink(logSink);
        engine::setAdvertService(nullptr);
    }
    return status;
}

}  // namespace app
