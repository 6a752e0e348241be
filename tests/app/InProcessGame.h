#pragma once
// What the in-process game rigs share: an engine with the game's systems and the scripted
// advertising service, the debug log caught while it runs, the driver's "scene" trace line for
// every scene built, and the widgets found by their paths. Each rig sets
// up its run and keeps the trace in its own form; it hooks the game up (hookUp) before it starts
// the content.

#include <functional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/Systems.h"
#include "content/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"

namespace rig {

class InProcessGame {
public:
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    engine::GameObject* find(const std::string& path) const { return engine.findByPath(path); }
    bool shown(const std::string& path) const {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // A full click on the widget at `path`, delivered in the coming frame, as the script's click
    // line does; false when no active widget there takes it.
    bool click(const std::string& path) {
        engine::GameObject* o = find(path);
        return o && o->activeInHierarchy() && engine::Input::click(o);
    }

    engine::ScriptedAdvertService ads;
    engine::Engine engine;
    app::EngineSystems systems{engine};
    std::vector<std::string> log;

protected:
    InProcessGame() = default;
    // The trace stops first: the teardown of the last scene is not part of the game's story.
    ~InProcessGame() {
        engine::Trace::setSink({});
        engine::Debug::removeSink(logSink_);
        engine::setAdvertService(nullptr);
    }

    // From now on the game serves the scripted adverts, its trace goes to `sink` and its log
    // into `log`; `onScene` (when given) hears of each scene built before its "scene" line is
    // written. Then the game's content is registered, ready to start.
    void hookUp(engine::Trace::Sink sink, std::function<void(engine::Scene&)> onScene = {}) {
        engine::setAdvertService(&ads);
        engine::Trace::setSink(std::move(sink));
        logSink_ = engine::Debug::addSink([this](const std::string& line) { log.push_back(line); });
        engine.setSceneLoadedListener([onScene = std::move(onScene)](engine::Scene& s) {
            if (onScene) onScene(s);
            app::traceSceneBuilt(s);
        });
        content::registerGame(engine);
    }

private:
    int logSink_ = 0;
};

}  // namespace rig
