// The window's devices as the game sees them, fed with synthetic SDL events, and the
// screenshot option of the command line.

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelShot.h"
#include "RealWindowSize.h"
#include "RenderRig.h"
#include "app/Cli.h"
#include "engine/core/Time.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/MyBombs.h"

using namespace testing_support;
using engine::Input;
using engine::Key;

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event key(bool down, SDL_Scancode sc, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(WindowInput, KeysFeedTheAxesAndEscapeIsTheBackKey) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    struct Case {
        SDL_Scancode key;
        float horizontal, vertical;
    };
    const Case cases[] = {{SDL_SCANCODE_RIGHT, 1, 0}, {SDL_SCANCODE_A, -1, 0}, {SDL_SCANCODE_W, 0, 1},
                          {SDL_SCANCODE_DOWN, 0, -1}};
    for (const Case& c : cases) {
        push(key(true, c.key));
        rig.frames(1);
        EXPECT_EQ(Input::getAxis("Horizontal"), c.horizontal) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(Input::getAxis("Vertical"), c.vertical) << SDL_GetScancodeName(c.key);
        push(key(false, c.key));
        rig.frames(1);
        EXPECT_EQ(Input::getAxis("Horizontal"), 0.f);
        EXPECT_EQ(Input::getAxis("Vertical"), 0.f);
    }
    push(key(true, SDL_SCANCODE_ESCAPE));
    rig.frames(1);
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    push(key(false, SDL_SCANCODE_ESCAPE));
    rig.frames(1);
    EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST(WindowInput, TheMouseIsPointerZeroAndEachFingerAPointerOfItsOwn) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    std::vector<engine::PointerEvent> seen;
    Input::setPointerDispatcher([&](const engine::PointerEvent& e) { seen.push_back(e); });
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    push(mouse(SDL_MOUSEMOTION, 30, 20));
    push(mouse(SDL_MOUSEBUTTONUP, 30, 20));
    // Two fingers at once, at a quarter and three quarters across, from the top.
    push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    push(finger(SDL_FINGERDOWN, 9, 0.75f, 0.75f));
    push(finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
    rig.frames(1);
    Input::setPointerDispatcher({});

    using P = engine::PointerPhase;
    struct Want {
        int pointer;
        P phase;
        float x, y;
    };
    // Origin at the lower-left corner: window row 20 of 240 is screen y 219.
    const Want want[] = {{0, P::Down, 10, 219}, {0, P::Drag, 30, 219}, {0, P::Up, 30, 219},
                         {1, P::Down, 80, 180}, {2, P::Down, 240, 60}, {1, P::Up, 80, 180}};
    ASSERT_EQ(seen.size(), std::size(want));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].pointer, want[i].pointer) << i;
        EXPECT_EQ(seen[i].phase, want[i].phase) << i;
        EXPECT_NEAR(seen[i].position.x, want[i].x, 0.5f) << i;
        EXPECT_NEAR(seen[i].position.y, want[i].y, 0.5f) << i;
    }
}

TEST(WindowInput, F11AndAltEnterToggleFullscreenAndF12AsksForAScreenshot) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    push(key(true, SDL_SCANCODE_F11));
    rig.frames(1);
    EXPECT_TRUE(rig.window->fullscreen());
    // The test display has no window manager: the window itself covers the display, and the
    // game is laid out for the size the window really has.
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    int realW = 0, realH = 0;
    ASSERT_TRUE(realWindowSize(&realW, &realH));
    EXPECT_EQ(realW, display.w);
    EXPECT_EQ(realH, display.h);
    EXPECT_EQ(engine::Screen::width(), display.w);
    EXPECT_EQ(engine::Screen::height(), display.h);
    push(key(true, SDL_SCANCODE_RETURN, KMOD_LALT));
    rig.frames(1);
    EXPECT_FALSE(rig.window->fullscreen());
    EXPECT_EQ(engine::Screen::width(), 320);
    EXPECT_EQ(engine::Screen::height(), 240);
    ASSERT_TRUE(realWindowSize(&realW, &realH));
    EXPECT_EQ(realW, 320);
    EXPECT_EQ(realH, 240);
    EXPECT_FALSE(Input::getKey(Key::Enter)) << "Alt+Enter is not an Enter press";

    EXPECT_FALSE(rig.window->takeScreenshotRequest());
    push(key(true, SDL_SCANCODE_F12));
    rig.frames(1);
    EXPECT_TRUE(rig.window->takeScreenshotRequest());
    EXPECT_FALSE(rig.window->takeScreenshotRequest()) << "once per press";
}

TEST(WindowCli, TheScreenshotOptionWritesTheLastFrameAsAPngOfTheWindowsSize) {
    auto dir = std::filesystem::path(GRUBDELVE_BINARY_DIR) / "render-test-output";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "boot.png").string();
    std::filesystem::remove(file);
    std::ostringstream out, err;
    int status = app::runCli({"--screenshot", file, "--frames", "3", "--size", "320x200"}, out, err);
    ASSERT_EQ(status, 0) << err.str();
    engine::Bitmap img = engine::Bitmap::readPng(file);
    EXPECT_EQ(img.width(), 320);
    EXPECT_EQ(img.height(), 200);
}

TEST(WindowCli, TheDebugLogReachesTheTerminalOnlyWithVerbose) {
    auto dir = std::filesystem::path(GRUBDELVE_BINARY_DIR) / "render-test-output";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "verbose.png").string();
    for (bool verbose : {false, true}) {
        std::vector<std::string> args = {"--screenshot", file, "--frames", "3", "--size", "320x200", "--level", "1"};
        if (verbose) args.push_back("--verbose");
        std::ostringstream out, err;
        ASSERT_EQ(app::runCli(args, out, err), 0) << err.str();
        // The desktop's house adverts load at the level's start and say so in the debug log.
        EXPECT_EQ(err.str().find("HandleRewardedAdLoaded event received") != std::string::npos, verbose) << err.str();
    }
}

// A game in the window driven by a script and given --fps is the headless game of that script,
// frame for frame (only the real-time stamps may differ), and it ends a second after the
// script's last line as the headless one does: a shipped replay, watched.
TEST(WindowCli, AScriptedWindowGameIsTheHeadlessOneAndEndsWithItsScript) {
    const auto dir = std::filesystem::path(GRUBDELVE_BINARY_DIR) / "render-test-output" / "scripted";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string script = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/replays/1.txt";
    const std::string window = (dir / "window.jsonl").string(), headless = (dir / "headless.jsonl").string();
    std::ostringstream out, err;
    ASSERT_EQ(app::runCli({"--level", "1", "--script", script, "--fps", "60", "--size", "320x200", "--data-dir", (dir / "w").string(), "--trace",
                           window},
                          out, err),
              0)
        << err.str();
    ASSERT_EQ(app::runCli({"--headless", "--level", "1", "--script", script, "--data-dir", (dir / "h").string(), "--trace", headless}, out, err), 0)
        << err.str();
    auto events = [](const std::string& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const size_t rt = line.find("\"rt\":"), ev = line.find(",\"ev\":");
            out.push_back(rt != std::string::npos && ev != std::string::npos ? line.substr(0, rt) + line.substr(ev) : line);
        }
        return out;
    };
    const std::vector<std::string> w = events(window), h = events(headless);
    EXPECT_EQ(w, h);
    ASSERT_FALSE(w.empty());
    EXPECT_NE(w.back().find("\"frame\":"), std::string::npos);
}

// Where a widget's middle is in the window (window rows count from the top), as 0..1 across
// and down for a finger, or in pixels for the mouse.
engine::Vec2 middleOf(LevelShot& shot, const char* path) {
    engine::GameObject* widget = shot.rig.engine.findByPath(path);
    EXPECT_NE(widget, nullptr) << path;
    if (!widget) return engine::Vec2(0.f);
    engine::Vec2 c = widget->getComponent<engine::RectTransform>()->screenRect().center();
    return {c.x, kHeight - 1 - c.y};
}

// A press and release of the mouse at the middle of a widget.
void clickOn(LevelShot& shot, const char* path) {
    const engine::Vec2 at = middleOf(shot, path);
    push(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)));
    shot.rig.frames(1);
    push(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)));
    shot.rig.frames(1);
}

// A tap of a finger at the middle of a widget.
void tapOn(LevelShot& shot, const char* path) {
    const engine::Vec2 at = middleOf(shot, path);
    push(finger(SDL_FINGERDOWN, 3, at.x / kWidth, at.y / kHeight));
    shot.rig.frames(1);
    push(finger(SDL_FINGERUP, 3, at.x / kWidth, at.y / kHeight));
    shot.rig.frames(1);
}

// Facing the dirt cell in column 3, `press` on `dig` digs it, on `swap` changes the bomb kind
// and on `bomb` places a bomb.
void digSwitchAndBomb(LevelShot& shot, void (*press)(LevelShot&, const char*), const char* dig, const char* swap, const char* bomb) {
    ASSERT_NE(cellAt(3, 0), nullptr);
    press(shot, dig);
    shot.rig.frames(20);
    EXPECT_EQ(cellAt(3, 0), nullptr) << dig << " digs";

    const TypeMine kind = MyBombs::iUseBomb;
    press(shot, swap);
    EXPECT_NE(MyBombs::iUseBomb, kind) << swap << " changes the bomb kind";

    engine::GameObject* mines = engine::findWithTag("MyMines");
    ASSERT_NE(mines, nullptr);
    const size_t placed = mines->childCount();
    press(shot, bomb);
    shot.rig.frames(20);
    EXPECT_EQ(mines->childCount(), placed + 1) << bomb << " places a bomb";
}

// The player's middle in the window, in pixels.
engine::Vec2 playerInWindow(LevelShot& shot, engine::GameObject* player) {
    const Vec3 s = shot.screen(player->position());
    return {s.x, kHeight - 1 - s.y};
}

// The level: open air to the right of the start, then a dirt cell in column 3 that a short
// walk does not reach. The military miner starts with bombs.
const std::string kInputLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input";

// The level's player once the level has begun.
engine::GameObject* playerAtStart(LevelShot& shot) {
    shot.rig.frames(3);
    return engine::findWithTag("Player");
}

// Played with the window's own keyboard and mouse events: arrows walk; the mouse held down to
// the right of the character walks it there (the touch controls are hidden for the mouse);
// the key legend's entries answer the mouse as the hidden dig, bomb and switch buttons would.
TEST(WindowPlay, TheKeyboardAndTheMousePlayTheLevel) {
    LevelShot shot("", kInputLevels, 1);
    REQUIRE_RIG(shot.rig);
    engine::GameObject* player = playerAtStart(shot);
    ASSERT_NE(player, nullptr);
    const float start = player->position().x;

    push(key(true, SDL_SCANCODE_RIGHT));
    shot.rig.frames(12);
    push(key(false, SDL_SCANCODE_RIGHT));
    shot.rig.frames(2);
    const float walked = player->position().x;
    EXPECT_GT(walked, start + 0.25f) << "the arrow key walks right";

    // Held down a cell and a half to the right of the character, on the level.
    const engine::Vec2 from = playerInWindow(shot, player);
    const float cell = shot.screen(player->position() + Vec3(1.f, 0.f, 0.f)).x - shot.screen(player->position()).x;
    push(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(from.x + 1.5f * cell), static_cast<int>(from.y)));
    shot.rig.frames(14);
    push(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(from.x + 1.5f * cell), static_cast<int>(from.y)));
    shot.rig.frames(2);
    EXPECT_GT(player->position().x, walked + 0.25f) << "the mouse held to the right walks right";
    EXPECT_EQ(Input::lastDevice(), engine::InputDevice::Mouse);
    EXPECT_FALSE(shot.rig.engine.findByPath("Canvas/PlayButtoms/JoystickArea")->getComponent<engine::DeviceGroup>()->shown())
        << "the touch controls hide for the mouse";

    // Facing right, the legend's entries dig the dirt cell ahead, switch and place a bomb.
    digSwitchAndBomb(shot, clickOn, "Canvas/PlayButtoms/KeyLegend/Dig", "Canvas/PlayButtoms/KeyLegend/Switch",
                     "Canvas/PlayButtoms/KeyLegend/Bomb");
}

// Played with a finger: the first touch brings the joystick and the buttons back and is itself
// taken by the joystick; a drag walks, and taps on the buttons dig, switch and bomb.
TEST(WindowPlay, AFingerPlaysTheLevelWithTheOnScreenControls) {
    LevelShot shot("", kInputLevels, 1);
    REQUIRE_RIG(shot.rig);
    engine::GameObject* player = playerAtStart(shot);
    ASSERT_NE(player, nullptr);
    const float start = player->position().x;

    push(finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f));
    shot.rig.frames(1);
    push(finger(SDL_FINGERMOTION, 5, 0.25f + 60.f / kWidth, 0.5f));
    shot.rig.frames(40);  // up against the dirt
    push(finger(SDL_FINGERUP, 5, 0.25f + 60.f / kWidth, 0.5f));
    shot.rig.frames(2);
    EXPECT_GT(player->position().x, start + 0.25f) << "the joystick drag walks right";
    EXPECT_EQ(Input::lastDevice(), engine::InputDevice::Touch);

    digSwitchAndBomb(shot, tapOn, "Canvas/PlayButtoms/Kopai", "Canvas/PlayButtoms/BombButton/SwitchWeapon",
                     "Canvas/PlayButtoms/BombButton");
}

}  // namespace

namespace {

SDL_Event padButton(bool down, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

void tap(LevelShot& shot, SDL_Scancode sc) {
    push(key(true, sc));
    shot.rig.frames(1);
    push(key(false, sc));
    shot.rig.frames(1);
}

void tapPad(LevelShot& shot, SDL_GameControllerButton b) {
    push(padButton(true, b));
    shot.rig.frames(1);
    push(padButton(false, b));
    shot.rig.frames(1);
}

bool shown(LevelShot& shot, const char* path) {
    engine::GameObject* o = shot.rig.engine.findByPath(path);
    return o && o->activeInHierarchy();
}

std::string hint(LevelShot& shot, const char* button) {
    const std::string path = std::string(button) + "/KeyHint";
    if (!shown(shot, path.c_str())) return "";
    auto* t = shot.rig.engine.findByPath(path + "/Key")->getComponent<engine::Text>();
    return t ? t->text() : "";
}

// The same level played with keys and controller buttons only, from real SDL events: the keys
// press the on-screen buttons, Escape pauses and resumes, and the hints follow the device.
TEST(WindowPlay, KeysAndControllerButtonsPressTheButtonsAndTheHintsFollowTheDevice) {
    LevelShot shot("", std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input", 1);
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(3);
    // No language is saved, so the game speaks Russian: the space bar is "Пробел".
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Kopai"), "Пробел");
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/BombButton"), "B");
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Pause"), "Esc");

    // Walk right to face the dirt in column 3, then dig it with J.
    push(key(true, SDL_SCANCODE_D));
    shot.rig.frames(24);
    push(key(false, SDL_SCANCODE_D));
    shot.rig.frames(2);
    ASSERT_NE(cellAt(3, 0), nullptr);
    tap(shot, SDL_SCANCODE_J);
    shot.rig.frames(20);
    EXPECT_EQ(cellAt(3, 0), nullptr) << "J digs";

    const TypeMine kind = MyBombs::iUseBomb;
    tap(shot, SDL_SCANCODE_TAB);
    EXPECT_NE(MyBombs::iUseBomb, kind) << "Tab switches the bomb kind";
    tapPad(shot, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(MyBombs::iUseBomb, kind) << "the controller's Y switches back";
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Kopai"), "A") << "the hints name the controller's buttons now";
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Pause"), "B");

    engine::GameObject* mines = engine::findWithTag("MyMines");
    ASSERT_NE(mines, nullptr);
    const size_t placed = mines->childCount();
    tapPad(shot, SDL_CONTROLLER_BUTTON_X);
    shot.rig.frames(20);
    EXPECT_EQ(mines->childCount(), placed + 1) << "the controller's X places a bomb";

    // Escape pauses; in the pause menu it resumes.
    tap(shot, SDL_SCANCODE_ESCAPE);
    shot.rig.frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(shown(shot, "Canvas/PlayButtoms"));
    EXPECT_EQ(hint(shot, "Canvas/MenuButtoms/Resume"), "Esc");
    EXPECT_EQ(hint(shot, "Canvas/MenuButtoms/Exit"), "Q") << "Escape is the resume's here";
    tap(shot, SDL_SCANCODE_ESCAPE);
    shot.rig.frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(shown(shot, "Canvas/PlayButtoms"));

    // The controller's Back button is the back key as well.
    tapPad(shot, SDL_CONTROLLER_BUTTON_BACK);
    shot.rig.frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    tapPad(shot, SDL_CONTROLLER_BUTTON_BACK);
    shot.rig.frames(40);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // A mouse press hides the hints; a key brings them back.
    push(mouse(SDL_MOUSEBUTTONDOWN, kWidth / 4, kHeight / 2));
    shot.rig.frames(1);
    push(mouse(SDL_MOUSEBUTTONUP, kWidth / 4, kHeight / 2));
    shot.rig.frames(1);
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Kopai"), "");
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Pause"), "");
    push(key(true, SDL_SCANCODE_LEFT));
    shot.rig.frames(1);
    push(key(false, SDL_SCANCODE_LEFT));
    shot.rig.frames(1);
    EXPECT_EQ(hint(shot, "Canvas/PlayButtoms/Kopai"), "Пробел");
}

}  // namespace

namespace {

// The level menu stacks the buttons it shows, whichever it hides: no gap, in the same order,
// and the panel fits them.
TEST(LevelScreens, TheMenuStacksItsShownButtonsWithoutGaps) {
    LevelShot shot("0.10 key Escape\n", std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input", 1);
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(60);
    auto top = [&](const char* name) {
        engine::GameObject* o = shot.rig.engine.findByPath(std::string("Canvas/MenuButtoms/") + name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeSelf() ? o->getComponent<engine::RectTransform>()->screenRect().max().y : -1.f;
    };
    EXPECT_EQ(top("NextLevel"), -1.f);
    EXPECT_EQ(top("Raise"), -1.f);
    const float resume = top("Resume"), regame = top("Regame"), exit = top("Exit");
    ASSERT_GT(resume, regame);
    EXPECT_NEAR(resume - regame, regame - exit, 0.5f) << "one step between every two shown buttons";
    const engine::Rect panel = shot.rig.engine.findByPath("Canvas/MenuButtoms")->getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect last = shot.rig.engine.findByPath("Canvas/MenuButtoms/Exit")->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(last.min.y, panel.min.y);
    EXPECT_LT(last.min.y - panel.min.y, 0.1f * (panel.max().y - panel.min.y)) << "no empty room below the last button";
}

}  // namespace

namespace {

// Dragged far past its edge, the joystick's knob still lies inside the ring drawn around it.
TEST(LevelScreens, TheJoystickKnobStaysInsideItsRing) {
    LevelShot shot("0.10 pointer 1 down 120 120\n0.20 pointer 1 drag 300 340\n",
                   std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/input", 1);
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(20);
    auto rect = [&](const char* path) {
        engine::GameObject* o = shot.rig.engine.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    };
    const engine::Rect knob = rect("Canvas/PlayButtoms/JoystickArea/Joystick/Knob");
    const engine::Rect ring = rect("Canvas/PlayButtoms/JoystickArea/Joystick/Ring");
    const engine::Rect stick = rect("Canvas/PlayButtoms/JoystickArea/Joystick");
    EXPECT_GT(glm::length(knob.center() - stick.center()), 0.45f * stick.size.x) << "the knob is at full deflection";
    EXPECT_LE(glm::length(knob.center() - ring.center()) + knob.size.x / 2, ring.size.x / 2 * 0.96f)
        << "the ring's rim is its outer 4 percent";
}

}  // namespace
