#pragma once
// What the in-process game rigs share: the game started as the drivers start it (one
// Session::begin, so the same engine systems, content and scripted advertising service), the
// debug log caught while it runs, the driver's "scene" trace line for every scene built, and the
// widgets found by their paths. Each rig sets up its run and keeps the trace in its own form.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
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

    engine::GameObject* find(const std::string& path) const { return session_->engine().findByPath(path); }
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

    engine::Engine& engine() const { return session_->engine(); }
    engine::ScriptedAdvertService& ads() const { return session_->scriptedAdverts(); }
    std::vector<std::string> log;

protected:
    InProcessGame() = default;
    // The trace stops first: the teardown of the last scene is not part of the game's story.
    ~InProcessGame() {
        engine::Trace::setSink({});
        engine::Debug::removeSink(logSink_);
    }

    // Starts the game as the drivers do, telling nobody: once the folders are set the trace goes
    // to `sink` (stamped with no engine yet for what `prepare` writes) and the log into `log`,
    // then `prepare` runs (to write a save file). `onScene` (when given) hears of each scene
    // built before its "scene" line is written. A game that cannot start fails the test.
    void begin(const app::Options& o, engine::Trace::Sink sink, const std::function<void()>& prepare = {},
               std::function<void(engine::Scene&)> onScene = {}) {
        session_ = std::make_unique<app::Session>(o);
        session_->onSceneBuilt(std::move(onScene));
        auto problem = session_->begin(nullptr, nullptr, [&](app::Session::Fit&) -> std::optional<std::string> {
            engine::Trace::setSink(std::move(sink));
            logSink_ = engine::Debug::addSink([this](const std::string& line) { log.push_back(line); });
            if (prepare) prepare();
            return std::nullopt;
        });
        EXPECT_FALSE(problem) << *problem;
    }

private:
    std::unique_ptr<app::Session> session_;
    int logSink_ = 0;
};

}  // namespace rig
