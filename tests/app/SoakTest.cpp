// A bounded soak: random input over every shipped level (taps with several fingers at once on
// every button, joystick drags, mouse clicks on the key legend and mouse walks on the level,
// axes, the back key, advert events), checking each frame that
// the game never freezes (game time stopped with no menu open, or the play screen gone with
// no menu open) and, over the rounds, that the heap stays flat. A crash fails the test binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

#include "GameRig.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Preferences.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "tests/support/HeapInUse.h"

namespace {

namespace fs = std::filesystem;

const std::string kShipped = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels";
// Real seconds of play over all levels in one round; every level gets at least kLeastSeconds.
constexpr double kRoundSeconds = 120.0;
constexpr double kLeastSeconds = 4.0;
// Longer than any menu takes to open or close.
constexpr double kSettle = 1.5;

std::vector<int> shippedLevels() {
    std::vector<int> out;
    const std::regex name("([0-9]+)\\.txt");
    for (const auto& e : fs::directory_iterator(kShipped)) {
        std::smatch m;
        std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

const char* const kButtons[] = {
    "Canvas/PlayButtoms/Pause",          "Canvas/PlayButtoms/Kopai",
    "Canvas/PlayButtoms/BombButton",     "Canvas/PlayButtoms/BombButton/SwitchWeapon",
    "Canvas/MenuButtoms/Resume",         "Canvas/MenuButtoms/Raise",
    "Canvas/MenuButtoms/Regame",         "Canvas/MenuButtoms/NextLevel",
    "Canvas/MenuButtoms/Exit",           "Canvas/SaveProblem/Close",
};

// What the mouse presses: the key legend's entries, which stand in for the touch controls
// while the mouse is in use.
const char* const kLegend[] = {
    "Canvas/PlayButtoms/KeyLegend/Dig",    "Canvas/PlayButtoms/KeyLegend/Bomb",
    "Canvas/PlayButtoms/KeyLegend/Switch", "Canvas/PlayButtoms/KeyLegend/Pause",
};

struct Soaked {
    std::string problem;  // what went wrong, if anything
    size_t heapAtStart = 0;
    double gameSeconds = 0;
    size_t menus = 0;
};

// Plays one level with random input for `seconds` of real time.
Soaked soak(int level, double seconds, uint32_t seed) {
    Soaked result;
    rig::Game g("soak-" + std::to_string(level), kShipped, level);
    std::mt19937 rnd(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rnd) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); };

    g.frames(10);
    result.heapAtStart = support::heapInUse();

    struct Lift {
        int finger;
        int frame;
        engine::Vec2 at;
    };
    std::vector<Lift> lifts;
    bool joystick = false;
    bool mouse = false;
    int frame = 0;
    double stoppedSince = -1, hiddenSince = -1, menuSince = -1;
    const double width = 1280, height = 720;
    const int frames = static_cast<int>(seconds * 60);
    std::ostringstream problem;
    for (; frame < frames; ++frame) {
        const double now = g.engine().realtime();
        // Taps: one to three fingers on a button, lifting together or a frame apart.
        if (chance(0.05)) {
            // With a menu open its buttons get most of the taps, as they would from a player.
            const bool menu = g.panelState() == "Open" && chance(0.7);
            const std::string path = menu ? kButtons[4 + pick(5)] : kButtons[pick(std::size(kButtons))];
            engine::Vec2 at = g.centre(path);
            const int fingers = 1 + pick(3);
            const int apart = pick(2);
            // Fingers are pointers 1 and up; the mouse is pointer 0.
            for (int i = 1; i <= fingers; ++i) {
                g.finger(i, engine::PointerPhase::Down, at);
                lifts.push_back({i, frame + 1 + apart * (i - 1), at});
            }
        }
        // The mouse: a click on a legend entry, or held down somewhere on the level for a while.
        if (!mouse && chance(0.02)) {
            const engine::Vec2 at = chance(0.5) ? g.centre(kLegend[pick(std::size(kLegend))])
                                                : engine::Vec2(static_cast<float>(pick(static_cast<int>(width))),
                                                               static_cast<float>(pick(static_cast<int>(height))));
            g.finger(0, engine::PointerPhase::Down, at);
            lifts.push_back({0, frame + 1 + pick(40), at});
            mouse = true;
        }
        for (auto it = lifts.begin(); it != lifts.end();) {
            if (it->frame <= frame) {
                g.finger(it->finger, engine::PointerPhase::Up, it->at);
                if (it->finger == 0) mouse = false;
                it = lifts.erase(it);
            } else {
                ++it;
            }
        }
        // The joystick: a finger of its own in the left half, down, dragged about, up.
        if (!joystick && chance(0.03)) {
            g.finger(9, engine::PointerPhase::Down, {static_cast<float>(80 + pick(400)), static_cast<float>(60 + pick(300))});
            joystick = true;
        } else if (joystick && chance(0.1)) {
            g.finger(9, engine::PointerPhase::Drag, {static_cast<float>(pick(static_cast<int>(width / 2))), static_cast<float>(pick(static_cast<int>(height)))});
        } else if (joystick && chance(0.03)) {
            g.finger(9, engine::PointerPhase::Up, {0, 0});
            joystick = false;
        }
        if (chance(0.02)) engine::Input::setAxis(chance(0.5) ? "Horizontal" : "Vertical", static_cast<float>(pick(3) - 1));
        if (chance(0.003)) engine::Input::pressKey(engine::Key::Escape);
        if (chance(0.01)) {
            g.ads().scriptEvent(chance(0.5) ? engine::AdvertKind::Rewarded : engine::AdvertKind::Interstitial,
                              engine::kScriptedAdvertEvents[pick(std::size(engine::kScriptedAdvertEvents))]);
        }
        g.frame();

        // Out of the level (the main menu, or a level number past the shipped ones): back in,
        // as a player would choose the level again.
        if (g.sceneName() != "LevelS" || !LevelGenerator::LoadProblem.empty()) {
            if (menuSince < 0) menuSince = now;
            if (now - menuSince > 0.5) {
                engine::Preferences::shared().setInt(LevelGenerator::kLevelKey, level);
                engine::loadScene(LevelController::kLevelScene);
                menuSince = -1;
            }
            stoppedSince = hiddenSince = -1;
            continue;
        }
        menuSince = -1;
        const bool closed = g.panelState() == "Closed";
        const bool stopped = engine::Time::timeScale() == 0.f;
        stoppedSince = (closed && stopped) ? (stoppedSince < 0 ? now : stoppedSince) : -1;
        hiddenSince = (closed && !g.shown("Canvas/PlayButtoms")) ? (hiddenSince < 0 ? now : hiddenSince) : -1;
        if (stoppedSince >= 0 && now - stoppedSince > kSettle) {
            problem << "level " << level << ": game time stands still with no menu open since " << stoppedSince << " s";
            break;
        }
        if (hiddenSince >= 0 && now - hiddenSince > kSettle) {
            problem << "level " << level << ": no menu and no play screen since " << hiddenSince << " s";
            break;
        }
    }
    result.problem = problem.str();
    result.gameSeconds = g.engine().time();
    result.menus = g.all("menu").size();
    return result;
}

TEST(Soak, RandomPlayOnEveryShippedLevelNeverFreezesAndKeepsMemoryFlat) {
    const std::vector<int> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    const double each = std::max(kLeastSeconds, kRoundSeconds / static_cast<double>(levels.size()));
    // Three rounds; the first one also takes what a process makes once (fonts, the menu's
    // pictures, shared meshes), so the heap is compared between the other two.
    std::vector<size_t> heap[3];
    double gameSeconds = 0;
    size_t menus = 0;
    for (int round = 0; round < 3; ++round) {
        for (int level : levels) {
            Soaked s = soak(level, each, static_cast<uint32_t>(1000 * round + level));
            EXPECT_EQ(s.problem, "") << "round " << round;
            heap[round].push_back(s.heapAtStart);
            gameSeconds += s.gameSeconds;
            menus += s.menus;
        }
    }
    // The input reached the game: it played and went through its menus.
    EXPECT_GT(gameSeconds, 0.25 * 3 * each * static_cast<double>(levels.size()));
    EXPECT_GT(menus, levels.size());
    // Each level starts on the same heap in the last round as in the one before: nothing of
    // the earlier runs stayed behind.
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_LT(heap[2][i], heap[1][i] + 512 * 1024)
            << "level " << levels[i] << ": " << heap[1][i] << " then " << heap[2][i] << " bytes";
    }
}

}  // namespace
