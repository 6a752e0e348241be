#pragma once
// The whole game in-process, frame by frame, as the headless driver runs it (the same engine
// systems, content and scripted advertising service), with the test in charge of every frame:
// it presses widgets with any number of fingers, feeds advert events, and looks at the game's
// state between frames.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "TraceReader.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/TraceWriter.h"
#include "content/Game.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/ui/RectTransform.h"
#include "game/save/Stats.h"

namespace rig {

struct TraceEvent {
    std::string ev;
    std::vector<engine::TraceField> fields;
    uint64_t frame = 0;
    double t = 0, rt = 0;
    std::string text(const std::string& key) const {
        for (const auto& f : fields) {
            if (f.key != key) continue;
            if (auto* s = std::get_if<std::string>(&f.value)) return *s;
            if (auto* i = std::get_if<int64_t>(&f.value)) return std::to_string(*i);
            if (auto* b = std::get_if<bool>(&f.value)) return *b ? "true" : "false";
        }
        return "";
    }
};

class Game : public InProcessGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Starts the game in the level scene with level `level` from the folder `assets` (without
    // a level, in the first scene, which goes on to the main menu), on a fresh data folder
    // named after `name`.
    // `prepare` runs once the folders are set, before the game starts (to write a save file).
    // Without a character the game plays the one the save names.
    Game(const std::string& name, const std::string& assets, std::optional<int> level, std::optional<int> character = 0,
         const std::function<void()>& prepare = {})
        : data_(scenario::freshDataDir("rig-" + name)) {
        app::Options o;
        o.headless = true;
        o.assets = assets;
        o.dataDir = data_;
        o.level = level;
        o.character = character;
        InProcessGame::begin(o, [this](std::string_view ev, const std::vector<engine::TraceField>& f) {
            const bool running = engine::Engine::exists();
            engine::Engine* e = running ? &engine::Engine::get() : nullptr;
            trace.push_back({std::string(ev), f, e ? e->frameCount() : 0, e ? e->time() : 0.0, e ? e->realtime() : 0.0});
        }, prepare);
    }
    ~Game() {
        std::string lines;
        for (const auto& e : trace) lines += app::TraceWriter::line(e.frame, e.t, e.rt, e.ev, e.fields);
        scenario::keepTrace(lines);
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    void frame() { engine().runFrame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // The centre of a widget on the screen, in pixels from the lower-left corner.
    engine::Vec2 centre(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->screenRect().center() : engine::Vec2(-1.f);
    }
    void finger(int id, engine::PointerPhase phase, engine::Vec2 at) {
        engine::PointerEvent p;
        p.pointer = id;
        p.phase = phase;
        p.position = at;
        engine::Input::pointer(p);
    }
    // `fingers` fingers go down on the widget in one frame and lift off in the next.
    void press(const std::string& path, int fingers = 1, int firstFinger = 0) {
        engine::Vec2 at = centre(path);
        for (int i = 0; i < fingers; ++i) finger(firstFinger + i, engine::PointerPhase::Down, at);
        frame();
        for (int i = 0; i < fingers; ++i) finger(firstFinger + i, engine::PointerPhase::Up, at);
    }

    std::vector<TraceEvent> all(const std::string& ev, const std::string& key = "",
                                const std::string& value = "") const {
        std::vector<TraceEvent> out;
        for (const auto& e : trace)
            if (e.ev == ev && (key.empty() || e.text(key) == value)) out.push_back(e);
        return out;
    }
    const std::string& sceneName() { return engine().activeScene().name(); }
    // The state of the level menu panel's animation ("Closed", "Opening", "Open", "Closing").
    std::string panelState() {
        engine::GameObject* p = find("Canvas/MenuButtoms");
        auto* a = p ? p->getComponent<engine::Animator>() : nullptr;
        return a ? a->stateName() : "";
    }

    std::vector<TraceEvent> trace;

private:
    std::string data_;
};

}  // namespace rig
