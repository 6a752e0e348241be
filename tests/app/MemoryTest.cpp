// Memory that must stay small: loading the level scene again and again, as replays and soak
// runs do, and a level file far larger than any level.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "GameRig.h"
#include "TraceReader.h"
#include "app/Session.h"
#include "engine/input/Input.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "tests/support/HeapInUse.h"

namespace {

TEST(ReloadMemory, ThousandsOfLevelLoadsKeepTheHeapFlat) {
    rig::Game g("reload-memory", scenario::kLoopLevels, 1);
    auto reload = [&](int times) {
        for (int i = 0; i < times; ++i) {
            engine::loadScene(LevelController::kLevelScene);
            g.frames(2);
        }
    };
    reload(200);
    g.trace.clear();
    g.trace.shrink_to_fit();
    const size_t before = support::heapInUse();
    reload(2000);
    g.trace.clear();
    g.trace.shrink_to_fit();
    const size_t after = support::heapInUse();
    // A leak of a few hundred bytes a load would show as half a megabyte here.
    EXPECT_LT(after, before + 256 * 1024) << "grew by " << (after - before) << " bytes over 2000 loads";
    EXPECT_EQ(g.sceneName(), "LevelS");
}

// Leaving a level the ways a player does, thousands of times over: Replay from the pause menu
// (with the full-screen advert shown on every fourth change), Next level from the win menu
// through all 30 levels, and Exit to the main menu and in again by a level button. Each way
// must leave nothing of the level behind.
class LevelExits {
public:
    // Thirty copies of the first loop level (gold right of the start cell on a dirt floor), so
    // that every level is won the same way and Next level runs through them all.
    LevelExits() : assets_(scenario::freshDataDir("level-exits-assets")) {
        for (int n = 1; n <= kLevels; ++n) {
            std::filesystem::copy_file(scenario::kLoopLevels + "/1.txt", assets_ + "/" + std::to_string(n) + ".txt");
        }
        g_.emplace("level-exits", assets_, 1);
        scenesLoaded();
    }
    ~LevelExits() {
        g_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    rig::Game& game() { return *g_; }
    // The scenes loaded since the last call.
    int scenesLoaded() {
        int n = static_cast<int>(g_->all("scene").size());
        // What the rig keeps of the run is cleared, so that only the game's own heap counts.
        g_->trace.clear();
        g_->log.clear();
        mark_ = 0;
        return n;
    }

    // Frames of 1/20 s: the menus run on real time, so fewer, longer frames make the same moves.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) g_->engine().runFrame(kStep);
    }
    // Frames until `done` holds; false when it does not within `limit` seconds.
    bool until(const std::function<bool()>& done, double limit = 10.0) {
        for (double t = 0; t < limit; t += kStep) {
            if (done()) return true;
            g_->engine().runFrame(kStep);
        }
        return done();
    }
    // A level menu state that began since the last scene count.
    bool began(const char* state) { return !g_->all("menu", "state", state).empty(); }
    // From now on `built` looks for a scene built after this moment.
    void mark() { mark_ = g_->trace.size(); }
    // A scene with that name was built since the mark.
    bool built(const char* name) {
        for (size_t i = mark_; i < g_->trace.size(); ++i) {
            if (g_->trace[i].ev == "scene" && g_->trace[i].text("name") == name) return true;
        }
        return false;
    }
    // The level is playing: its scene built and started (so its advert placements have asked
    // for their adverts), no menu open, the pause button there.
    bool playing() {
        engine::GameObject* controller = g_->find("LevelController");
        return g_->sceneName() == LevelController::kLevelSceneName && controller &&
               controller->getComponent<LevelController>() == LevelController::_LevelController.get() &&
               g_->panelState() == "Closed" && g_->shown("Canvas/PlayButtoms/Pause");
    }
    // Clicks the widget until the level menu state it starts begins.
    bool press(const std::string& path, const char* state) {
        return until([&] {
            if (began(state)) return true;
            if (tries_++ % 5 == 0) g_->click(path);
            return false;
        });
    }

    // One way out of the level and back into a playing one; false when a step never came.
    bool replay() {
        if (!until([&] { return playing(); })) return false;
        ads();
        if (!press("Canvas/PlayButtoms/Pause", "Pause")) return false;
        if (!until([&] { return g_->panelState() == "Open"; })) return false;
        seconds(0.1);
        mark();
        if (!press("Canvas/MenuButtoms/Regame", "Regame")) return false;
        // Every fourth change the full-screen advert shows; the level loads once it closes.
        if (until([&] { return built(LevelController::kLevelSceneName) || shown(); }, 2.0) && shown()) {
            g_->ads().scriptEvent(engine::AdvertKind::Interstitial, "closed");
        }
        return until([&] { return built(LevelController::kLevelSceneName); }) && until([&] { return playing(); });
    }
    bool nextLevel() {
        if (!win()) return false;
        // The last level offers no next one: back to the first through the main menu.
        if (!g_->shown("Canvas/MenuButtoms/NextLevel")) return throughMainMenu(false);
        mark();
        if (!press("Canvas/MenuButtoms/NextLevel", "NextLevel")) return false;
        return until([&] { return built(LevelController::kLevelSceneName); }) && until([&] { return playing(); });
    }
    bool mainMenu() { return throughMainMenu(true); }

private:
    static constexpr int kLevels = 30;
    static constexpr double kStep = 1.0 / 20.0;

    // Exit from the level menu (opened by the pause button first when `pause`), then the first
    // level's button in the main menu.
    bool throughMainMenu(bool pause) {
        if (pause) {
            if (!until([&] { return playing(); }) || !press("Canvas/PlayButtoms/Pause", "Pause")) return false;
            if (!until([&] { return g_->panelState() == "Open"; })) return false;
            seconds(0.1);
        }
        mark();
        if (!press("Canvas/MenuButtoms/Exit", "Exit")) return false;
        if (!until([&] { return built(LevelController::kMainMenuSceneName); })) return false;
        mark();
        if (!until([&] {
                if (built(LevelController::kLevelSceneName)) return true;
                if (tries_++ % 10 == 0) g_->click("MainMenu/Fon/Level1");
                return false;
            })) {
            return false;
        }
        return until([&] { return playing(); });
    }

    // Face right, dig the gold cell, walk into the gold: the win menu opens.
    bool win() {
        if (!until([&] { return playing(); })) return false;
        engine::Input::setAxis("Horizontal", 1.f);
        seconds(kStep);
        engine::Input::setAxis("Horizontal", 0.f);
        seconds(0.25);
        if (!g_->click("Canvas/PlayButtoms/Kopai")) return false;
        seconds(1.0);
        engine::Input::setAxis("Horizontal", 1.f);
        seconds(1.0);
        engine::Input::setAxis("Horizontal", 0.f);
        if (!until([&] { return began("Win") && g_->panelState() == "Open"; })) return false;
        seconds(0.1);
        return true;
    }
    // Both adverts ready, as a network that fills every request would have them.
    void ads() {
        g_->ads().scriptEvent(engine::AdvertKind::Interstitial, "loaded");
        g_->ads().scriptEvent(engine::AdvertKind::Rewarded, "loaded");
    }
    bool shown() { return !g_->all("advert", "what", "shown").empty(); }

    std::string assets_;
    std::optional<rig::Game> g_;
    size_t mark_ = 0;
    unsigned tries_ = 0;
};

struct LevelExitWay {
    const char* name;
    bool (LevelExits::*leave)();
};

void PrintTo(const LevelExitWay& way, std::ostream* out) { *out << way.name; }

class LevelExitMemory : public ::testing::TestWithParam<LevelExitWay> {};

TEST_P(LevelExitMemory, ThousandsOfLevelExitsKeepTheHeapFlat) {
    constexpr int kWarmUp = 50, kExits = 1000;
    LevelExits run;
    auto leave = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE((run.*GetParam().leave)()) << GetParam().name << " " << i << " stopped in "
                                                   << run.game().sceneName() << ", menu " << run.game().panelState();
            ASSERT_GE(run.scenesLoaded(), 1);
        }
    };
    // The first exits also make what a process makes once (the menu's pictures and texts).
    leave(kWarmUp);
    if (HasFatalFailure()) return;
    const size_t before = support::heapInUse();
    leave(kExits);
    if (HasFatalFailure()) return;
    const size_t after = support::heapInUse();
    // A leak of 300 bytes a level would show as more than a quarter of a megabyte here.
    EXPECT_LT(after, before + 256 * 1024)
        << "grew by " << static_cast<long>(after) - static_cast<long>(before) << " bytes over " << kExits << " exits";
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelExitMemory,
                         ::testing::Values(LevelExitWay{"Replay", &LevelExits::replay},
                                           LevelExitWay{"NextLevel", &LevelExits::nextLevel},
                                           LevelExitWay{"MainMenu", &LevelExits::mainMenu}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a session's script costs: the heap its reading took, and what starting the game took
// on top of that. The script replays the level `replays` times, two lines each.
struct ScriptCost {
    long read = 0;
    long start = 0;
};

ScriptCost sessionWithScript(const std::string& name, int replays) {
    const std::string dir = scenario::freshDataDir(name);
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.assets = scenario::kLoopLevels;
    o.dataDir = dir + "/data";
    o.script = dir + "/script.txt";
    {
        std::ofstream script(o.script);
        for (int i = 0; i < replays; ++i) {
            script << 1.0 + 2.2 * i << " click Canvas/PlayButtoms/Pause\n"
                   << 1.7 + 2.2 * i << " click Canvas/MenuButtoms/Regame\n";
        }
    }
    ScriptCost cost;
    {
        app::Session s(o);
        const auto h0 = static_cast<long>(support::heapInUse());
        long h1 = 0;  // once the script is read and the run prepared, before the engine is built
        auto problem = s.begin(nullptr, nullptr, [&](app::Session::Fit&) -> std::optional<std::string> {
            h1 = static_cast<long>(support::heapInUse());
            return std::nullopt;
        });
        EXPECT_FALSE(problem) << *problem;
        cost = {h1 - h0, static_cast<long>(support::heapInUse()) - h1};
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return cost;
}

TEST(ScriptMemory, ALongScriptIsHeldOnceForTheWholeRun) {
    sessionWithScript("script-memory-first", 0);  // what a process makes once
    const ScriptCost none = sessionWithScript("script-memory-none", 0);
    const ScriptCost many = sessionWithScript("script-memory-many", 10000);
    ASSERT_GT(many.read, 1L << 20) << "20000 lines take megabytes";
    // The feeder takes the script the session read; a copy would cost as much again.
    EXPECT_LT(many.start, none.start + many.read / 4)
        << "starting took " << many.start << " bytes with the script (read in " << many.read << "), "
        << none.start << " without";
}

TEST(HugeLevel, AHundredMegabyteLevelFileIsRefusedWithTheNoticeAndLittleMemory) {
    auto assets = std::filesystem::temp_directory_path() / ("grubdelve-huge-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    const auto file = assets / "5.txt";
    { std::ofstream create(file); }
    std::filesystem::resize_file(file, 100u << 20);  // sparse: NUL bytes, a code no cell has
    // The peak resident size of the process never falls, so its growth over this test bounds
    // what reading the level took at its peak (a whole read would take hundreds of megabytes).
    const long peakBefore = support::peakResidentKiB();
    {
        rig::Game g("huge-level", assets.string(), 5);
        g.frames(5);
        EXPECT_NE(LevelGenerator::LoadProblem.find("5.txt:1:1: the file is larger than 1048576 bytes"), std::string::npos)
            << LevelGenerator::LoadProblem;
        EXPECT_TRUE(g.shown("Canvas/LoadProblem"));
    }
    EXPECT_LT(support::peakResidentKiB() - peakBefore, 48 * 1024) << "KiB more at the peak";
    std::filesystem::remove_all(assets);
}

}  // namespace
