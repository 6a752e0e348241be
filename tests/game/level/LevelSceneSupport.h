#pragma once
// A level scene for the level-grid tests, with the engine parts a level runs on (physics,
// effects, a recording audio backend) and the trace captured.
//
// The scene holds what the grid needs (see BuildTestLevelScene), with the game's own characters,
// camera and bomb holder. Level files are written into a fresh asset folder; the data folder
// (save file, preferences) is fresh too. Both are in a folder of the test's own, unique to the
// run, so suites that run at the same time never share one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/cells/CellTemplates.h"
#include "content/media/Sounds.h"
#include "content/player/PlayerContent.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "game/player/MobileController.h"
#include "game/save/GD.h"
#include "game/sound/AudioController.h"
#include "tests/support/TempDir.h"

namespace level_scene {

inline constexpr double kFrame = 1.0 / 60.0;

struct Event {
    std::string ev;
    std::vector<engine::TraceField> fields;
    std::string Field(const std::string& key) const {
        for (const auto& f : fields) {
            if (f.key != key) continue;
            if (auto* s = std::get_if<std::string>(&f.value)) return *s;
            if (auto* i = std::get_if<int64_t>(&f.value)) return std::to_string(*i);
        }
        return "";
    }
};

// The level scene as far as the grid needs it, in the order the level scene makes it: the grid
// object with the character holder first (its creation step switches the chosen character
// on), the holder of placed bombs, then the camera with the shared sound player.
inline void BuildTestLevelScene(engine::Scene&) {
    auto* grid = engine::GameObject::create("Grid");
    auto* generator = grid->addComponent<LevelGenerator>();
    auto* chars = engine::GameObject::create("CharParent");
    content::buildCharacters(chars);
    generator->CharParent = chars;
    content::buildMyMines();
    content::buildLevelCamera();
}

// A stream-only asset folder, as a phone has: a read completes when the test says so.
class SlowStream : public engine::AssetSource {
public:
    std::shared_ptr<engine::AssetRead> pending;
    std::string bytes;
    bool streamOnly() const override { return true; }
    std::optional<std::string> read(const std::string&, size_t, std::string*) override { return std::nullopt; }
    std::shared_ptr<engine::AssetRead> readAsync(const std::string&, size_t) override {
        pending = std::make_shared<engine::AssetRead>();
        return pending;
    }
    void Complete() {
        pending->bytes = bytes;
        pending->ok = true;
        pending->done = true;
    }
};

struct LevelSceneTest : ::testing::Test {
    // First, so it goes last: after the engine and its scene have let go of every file.
    testing_support::TempDir folder;
    // The systems and the backend outlive the engine, which calls them while it unloads.
    engine::InputSystem input;
    engine::PhysicsSystem physics;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    engine::NullAudioBackend audio;
    engine::Engine engine;
    std::vector<Event> trace;
    std::vector<std::string> log;
    std::filesystem::path root;
    int logSink = 0;

    LevelSceneTest() {
        root = folder.path();
        std::filesystem::create_directories(root / "assets");
        std::filesystem::create_directories(root / "data");
        engine::Paths::setAssetDir((root / "assets").string());
        engine::Paths::setDataDir((root / "data").string());
        engine::Preferences::openShared();
        engine::setAudioBackend(&audio);
        for (engine::EngineSystem* system :
             std::initializer_list<engine::EngineSystem*>{&input, &physics, &ui, &animation}) {
            engine.addSystem(system);
        }
        MobileController::inputVector = engine::Vec2(0.f);
        content::registerSounds();
        content::registerCellTemplates();
        content::registerPlayerTemplates();
        engine.registerScene("LevelS", 2, BuildTestLevelScene);

        GD::Sounds = true;
        CubeControl::WaitForDestroy.clear();
        LevelGenerator::MyGraph = nullptr;
        LevelGenerator::NowIsGenerateGraph = false;
        LevelGenerator::cubes.clear();
        LevelGenerator::LoadProblem.clear();
        Enemy::EnemyCount = 1;
        engine::Trace::setSink(
            [this](std::string_view ev, const std::vector<engine::TraceField>& f) {
                trace.push_back({std::string(ev), f});
            });
        logSink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
    }
    ~LevelSceneTest() override {
        engine::Trace::setSink({});
        engine::Debug::removeSink(logSink);
        // The scene's sources are let go without a backend; this one goes with the test.
        engine::setAudioBackend(nullptr);
    }

    void WriteLevel(int number, const std::string& text) {
        std::ofstream(root / "assets" / (std::to_string(number) + ".txt"), std::ios::binary)
            << text;
    }
    void CopyFixture(int number, const std::string& name) {
        std::filesystem::copy_file(std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/" + name,
                                   root / "assets" / (std::to_string(number) + ".txt"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Loads the level scene for level `number` and runs its first frame (the start steps:
    // the file is read and every cell placed).
    void Start(int number) {
        engine::Preferences::shared().setInt("Level", number);
        engine.loadSceneNow(2);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // The cell object standing at grid position (c, r), or null.
    CubeControl* Cell(int c, int r) {
        engine::Scene& scene = engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            engine::GameObject* o = scene.root(i);
            auto* cube = o->getComponent<CubeControl>();
            if (!cube || o->destroyPending()) continue;
            engine::Vec3 p = o->position();
            if (engine::roundToInt(p.x) == c && -engine::roundToInt(p.y) == r) return cube;
        }
        return nullptr;
    }
    size_t CellCount() {
        size_t n = 0;
        engine::Scene& scene = engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            n += scene.root(i)->getComponent<CubeControl>() != nullptr;
        return n;
    }
    engine::GameObject* Root(const std::string& name) { return engine.activeScene().find(name); }

    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& r : LevelGenerator::cubes) out.push_back(ToUtf8(r));
        return out;
    }
    // "col,row,kind" of every cell event so far, in order.
    std::vector<std::string> CellEvents() const {
        std::vector<std::string> out;
        for (const Event& e : trace) {
            if (e.ev == "cell")
                out.push_back(e.Field("col") + "," + e.Field("row") + "," + e.Field("kind"));
        }
        return out;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const Event& e : trace) {
            if (e.ev == "sound") out.push_back(e.Field("name") + "@" + e.Field("object"));
        }
        return out;
    }
};

}  // namespace level_scene
