#pragma once
// A running engine with every system of the frame, a trace recorder, and the pieces of a level
// the player needs: cells (unit boxes; cell (c, r) at world (c, -r, 0)), the grid rows, the
// holder of placed bombs, and the characters as the level scene builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/cells/CellTemplates.h"
#include "content/media/Sounds.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "game/player/CharContr.h"
#include "game/player/MobileController.h"
#include "game/player/MyBombs.h"
#include "game/save/GD.h"

namespace player_test {

using engine::GameObject;
using engine::Vec3;

// The clips and templates load once per process, from whatever the registry holds then.
struct PlayerEnvironment : ::testing::Environment {
    void SetUp() override {
        content::registerSounds();
        content::registerCellTemplates();
        content::registerPlayerTemplates();
    }
};
inline const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

struct Event {
    std::string ev;
    std::vector<engine::TraceField> fields;
    double t;  // game time
    uint64_t frame;

    const engine::TraceValue* field(const std::string& key) const {
        for (const auto& f : fields) {
            if (f.key == key) return &f.value;
        }
        return nullptr;
    }
    std::string text(const std::string& key) const {
        const auto* v = field(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
    }
    int64_t number(const std::string& key) const {
        const auto* v = field(key);
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
    }
};

struct PlayerWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kFeet = 0.f;  // a character standing in a cell is placed at its centre

    // The systems outlive the engine, which calls them while it unloads its scene.
    engine::InputSystem input;
    engine::PhysicsSystem physics;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    engine::Engine engine;
    std::vector<Event> trace;
    GameObject* myMines = nullptr;

    PlayerWorld() {
        for (engine::EngineSystem* s : std::initializer_list<engine::EngineSystem*>{&input, &physics, &ui, &animation})
            engine.addSystem(s);
        GD::Sounds = true;
        MobileController::inputVector = engine::Vec2(0.f);
        MyBombs::iUseBomb = TypeMine::None;
        LevelGenerator::cubes.clear();
        CubeControl::WaitForDestroy.clear();
        LevelController::_LevelController.reset();
        engine::Trace::setSink([this](std::string_view ev, const std::vector<engine::TraceField>& f) {
            trace.push_back({std::string(ev), f, engine::Engine::get().time(), engine::Engine::get().frameCount()});
        });
        myMines = content::buildMyMines();
    }
    ~PlayerWorld() override {
        engine::Trace::setSink({});
        LevelGenerator::cubes.clear();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Runs frames until `done` holds or `limit` frames have run; false if it never held.
    bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.runFrame(kFrame);
        }
        return done();
    }

    // Builds a tree with its creation steps held back, then wakes it, as a scene load does.
    GameObject* build(const std::function<GameObject*()>& make) {
        GameObject* root = nullptr;
        {
            engine::Engine::ConstructionScope scope;
            root = make();
        }
        engine.wake(root);
        return root;
    }

    GameObject* cell(int c, int r) {
        auto* o = GameObject::create("Cell" + std::to_string(c) + "_" + std::to_string(r));
        o->setPosition({float(c), float(-r), 0.f});
        o->addComponent<engine::BoxCollider>();
        return o;
    }
    // Solid cells wherever the rows hold a non-blank character; the rows become the grid rows.
    void level(const std::vector<std::string>& rows) {
        LevelGenerator::cubes.clear();
        for (size_t r = 0; r < rows.size(); ++r) {
            std::u32string row(rows[r].begin(), rows[r].end());
            LevelGenerator::cubes.push_back(row);
            for (size_t c = 0; c < row.size(); ++c) {
                if (!IsWhiteSpace(row[c]) && row[c] != U's') cell(int(c), int(r));
            }
        }
    }

    // The level's own cells, one template per character as the grid object places them; the
    // rows become the grid rows.
    void cells(const std::vector<std::string>& rows) {
        LevelGenerator::cubes.clear();
        for (size_t r = 0; r < rows.size(); ++r) {
            LevelGenerator::cubes.emplace_back(rows[r].begin(), rows[r].end());
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == ' ') continue;
                engine::instantiate(std::string(1, rows[r][c]), {float(c), -float(r), 0.f});
            }
        }
    }
    // The cells gone so far, as "col,row" in the order the trace reported them.
    std::vector<std::string> cellsGone() const {
        std::vector<std::string> out;
        for (const Event& e : events("cell"))
            out.push_back(std::to_string(e.number("col")) + "," + std::to_string(e.number("row")));
        return out;
    }

    // Character `type` switched on at (x, y), as the grid object does at a level
    // start; its creation step runs then.
    CharContr* character(float x, float y, Chars type = Chars::Miner) {
        GameObject* holder = build([] {
            auto* h = GameObject::create("CharParent");
            content::buildCharacters(h);
            return h;
        });
        GameObject* o = holder->child(static_cast<size_t>(type));
        o->setPosition({x, y, 0.f});
        o->setActive(true);
        return o->getComponent<CharContr>();
    }
    CharContr* characterInCell(int c, int r, Chars type = Chars::Miner) {
        return character(float(c), float(-r) + kFeet, type);
    }

    std::vector<Event> events(const std::string& ev) const {
        std::vector<Event> out;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(out), [&](const Event& e) { return e.ev == ev; });
        return out;
    }
    // A bomb of that kind put down in cell (c, r), as the player places one.
    GameObject* place(TypeMine kind, int c, int r) {
        return engine::instantiate(typeMineName(kind), {float(c), float(-r), 0.f}, engine::identityRotation(), myMines);
    }
    std::vector<Event> bangs() const {
        std::vector<Event> out;
        for (const Event& e : events("bomb")) {
            if (e.text("what") == "bang") out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const Event& e : events("sound")) out.push_back(e.text("name"));
        return out;
    }
};

}  // namespace player_test
