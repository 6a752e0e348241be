#pragma once
// The whole game in-process, started as `grubdelve --headless` starts it, for scenarios that
// look at the scene's objects as well as the trace: the main menu's labels, panels and models,
// the camera's music, the level scene that follows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "TraceReader.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/TraceWriter.h"
#include "content/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Graphic.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace menu_rig {

// A data folder of its own for a test, kept until the test removes it, so a second run (a
// restart of the game) finds what the first one saved.
inline std::string dataDir(const std::string& name) { return scenario::freshDataDir("menu-" + name); }

// Writes a save holding the values of a new file with `change` applied.
template <class F>
void seedSave(const std::string& dir, F change) {
    engine::Paths::setDataDir(dir);
    GD::SetNewFileValues();
    change();
    Stats::StatsWrite();
}

// A save with `openLevels` levels open and the English texts chosen.
inline void seedEnglish(const std::string& dir, int32_t openLevels = 1) {
    seedSave(dir, [openLevels] {
        GD::OpenLevels = openLevels;
        GD::Language = "UK";
    });
}

class Game : public rig::InProcessGame {
public:
    explicit Game(const std::string& dir, std::optional<int> level = std::nullopt) {
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.level = level;
        begin(
            o,
            [this](std::string_view ev, const std::vector<engine::TraceField>& f) {
                std::ostringstream line;
                app::TraceWriter(line).write(ev, f);
                std::string text = line.str();
                text.pop_back();  // the newline
                trace.push_back(scenario::parse(text));
            },
            {}, [this](engine::Scene& s) { scenes.push_back(s.name()); });
    }
    ~Game() { scenario::keepTrace(dump()); }

    // Runs frames of 1/60 s until `seconds` of real time have passed since the start.
    void runUntil(double seconds) {
        while (engine().realtime() < seconds - 1e-9) engine().runFrame(1.0 / 60.0);
    }
    void runFor(double seconds) { runUntil(engine().realtime() + seconds); }

    engine::GameObject* at(const std::string& path) const { return find(path); }
    // The text of the label at `path`, or of the first child's label for a button.
    std::string text(const std::string& path) const {
        engine::GameObject* o = at(path);
        if (!o) return "<no " + path + ">";
        auto* t = o->getComponent<engine::Text>();
        if (!t && o->childCount() > 0) t = o->child(0)->getComponent<engine::Text>();
        return t ? t->text() : "<no label at " + path + ">";
    }
    // The trace's events named `ev` that have every field of `want`.
    std::vector<scenario::Event> events(const std::string& ev,
                                        const scenario::Json& want = scenario::Json::object()) const {
        std::vector<scenario::Event> out;
        for (const auto& t : trace)
            if (t.ev == ev && t.has(want)) out.push_back(t);
        return out;
    }
    bool logged(const std::string& piece) const {
        for (const auto& l : log)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    std::string dump() const {
        std::string s;
        for (const auto& t : trace) s += t.line + "\n";
        return s;
    }

    std::vector<scenario::Event> trace;  // each line as the driver writes it, read back
    std::vector<std::string> scenes;
};

// The menu has opened (about a second after the start, or after arriving from a level).
inline constexpr double kMenuOpen = 1.3;

}  // namespace menu_rig
