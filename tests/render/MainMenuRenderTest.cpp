// Pictures of the main menu in a window: the menu in a Latin and in a Chinese language, the
// curtain before it opens, and each panel (language chooser, character choice, settings),
// checked for what each must show where the layout puts it. The pictures are kept in
// build/render-test-output/menu-*.png.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <set>
#include <thread>

#include "RenderRig.h"
#include "WindowDriver.h"
#include "app/Cli.h"
#include "content/Game.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "tests/support/TempDir.h"

using namespace testing_support;

namespace {

constexpr int kW = 960;
constexpr int kH = 540;
// The menu opens in about a second; frames of a tenth of a second get there sooner than frames
// of a sixtieth, and the last two frames are ordinary ones.
Bitmap openMenu(RenderRig& rig) {
    rig.frames(13, 0.1);
    return rig.frames(2);
}

// The main menu of a data folder whose save holds `language` (none: a first run).
class MenuShot {
public:
    explicit MenuShot(const std::string& language, int32_t openLevels = 1, int32_t character = 0, int width = kW, int height = kH)
        : rig(width, height) {
        engine::Paths::setDataDir(data.path());
        engine::Preferences::openShared();
        engine::Random::seed(1);
        if (!language.empty() || openLevels != 1 || character != 0) {
            GD::SetNewFileValues();
            GD::Language = language;
            GD::OpenLevels = openLevels;
            GD::IChangeChar = character;
            Stats::StatsWrite();
        }
        if (!rig.ready()) return;
        content::registerGame(rig.engine);
        auto problem = content::start(rig.engine, {});
        EXPECT_FALSE(problem) << *problem;
    }

    bool click(const std::string& path) {
        engine::GameObject* o = rig.engine.findByPath(path);
        return o && o->activeInHierarchy() && engine::Input::click(o);
    }
    // The widget's rectangle in image pixels: [x0, x1) x [y0, y1), rows from the top.
    struct Box {
        int x0, y0, x1, y1;
        int area() const { return (x1 - x0) * (y1 - y0); }
    };
    Box box(const std::string& path) const {
        engine::GameObject* o = rig.engine.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return {0, 0, 0, 0};
        engine::Rect r = rt->screenRect();
        auto clampX = [](float v) { return std::clamp(static_cast<int>(v), 0, kW); };
        auto clampY = [](float v) { return std::clamp(static_cast<int>(v), 0, kH); };
        return {clampX(r.min.x), clampY(kH - r.max().y), clampX(r.max().x), clampY(kH - r.min.y)};
    }

    testing_support::TempDir data;  // the save and preferences, of this menu only
    RenderRig rig;
};

int count(const Bitmap& img, MenuShot::Box b, const std::function<bool(Rgba8)>& is) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += is(img.at(x, y)) ? 1 : 0;
    return n;
}

bool whiteText(Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool goldText(Rgba8 c) { return c.r > 200 && c.g > 150 && c.b < 120; }
bool redish(Rgba8 c) { return c.r > 150 && c.g < 80 && c.b < 90; }
bool blueish(Rgba8 c) { return c.b > 80 && c.r < 60 && c.g < 80; }
bool yellowish(Rgba8 c) { return c.r > 200 && c.g > 170 && c.b < 60; }
bool greenish(Rgba8 c) { return c.g > 100 && c.g > c.r + 40 && c.g > c.b + 40; }
// The lit wooden button of the next level to play.
bool litWood(Rgba8 c) { return c.r > 180 && c.g > 120 && c.g < 180 && c.b < 80; }
// The miner's orange clothes.
bool minerOrange(Rgba8 c) { return c.r > 150 && c.g > 70 && c.g < 150 && c.b < 60; }
// The filled part of the quality slider's track.
bool sliderFill(Rgba8 c) { return c.r > 200 && c.g > 150 && c.b < 100; }

// Quantised colours of the picture: a screen of one flat colour has one.
size_t colours(const Bitmap& img) {
    std::set<int> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            Rgba8 c = img.at(x, y);
            seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    return seen.size();
}

// Which pixels of a box are text-white, as a string of bits, to tell two labels apart.
std::vector<bool> inkMask(const Bitmap& img, MenuShot::Box b) {
    std::vector<bool> m;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) m.push_back(whiteText(img.at(x, y)));
    return m;
}

// Where the character stands: right of the grid, between the title and its button.
MenuShot::Box stage(MenuShot& shot) {
    const MenuShot::Box charButton = shot.box("MainMenu/CharButton");
    return {charButton.x0, shot.box("MainMenu/Title").y1, charButton.x1, charButton.y0};
}

// What the menu shows in any language: title, level grid, flag, quick start, the character.
void expectMenu(MenuShot& shot, const Bitmap& img) {
    EXPECT_GT(colours(img), 60u) << "not one flat colour";
    EXPECT_GT(count(img, shot.box("MainMenu/Title"), goldText), 1500) << "the title in gold letters";
    // Level 1 is open, the next to play: a lit wooden button with its number; level 2 is a
    // locked place.
    const MenuShot::Box one = shot.box("MainMenu/Fon/Level1");
    EXPECT_GT(count(img, one, litWood), one.area() / 2);
    EXPECT_GT(count(img, one, whiteText), 40) << "the level number";
    EXPECT_FALSE(shot.rig.engine.findByPath("MainMenu/Fon/Level2")->activeInHierarchy());
    EXPECT_EQ(count(img, shot.box("MainMenu/LevelSlots/Slot2"), whiteText), 0);
    EXPECT_GT(count(img, shot.box("MainMenu/LevelSlots/Slot2/Lock"), [](Rgba8 c) { return brightness(c) > 90; }), 30)
        << "a lock on the locked place";
    const MenuShot::Box quick = shot.box("MainMenu/QuckStart");
    EXPECT_GT(count(img, quick, greenish), quick.area() / 2);
    EXPECT_GT(count(img, quick, whiteText), 150) << "the quick-start label";
    // The character stands on its stage: its orange clothes are there.
    EXPECT_GT(count(img, stage(shot), minerOrange), 800) << "the miner's clothes";
    EXPECT_GT(count(img, shot.box("MainMenu/CharButton"), whiteText), 60) << "the character button's label";
}

// Opens the menu, keeps its picture as `name` and checks what every menu shows.
Bitmap openCheckedMenu(MenuShot& shot, const std::string& name) {
    Bitmap img = openMenu(shot.rig);
    keep(img, name);
    expectMenu(shot, img);
    return img;
}

TEST(MainMenuRender, TheCurtainCoversTheMenuUntilItOpens) {
    MenuShot shot("UK");
    REQUIRE_RIG(shot.rig);
    Bitmap img = shot.rig.frames(5);
    keep(img, "menu-curtain");
    const MenuShot::Box all{0, 0, kW, kH};
    EXPECT_GT(count(img, all, [](Rgba8 c) { return c.r > c.g && c.g > c.b && c.r > 60 && c.r < 180; }), all.area() * 3 / 4)
        << "wooden doors all over";
    img = openMenu(shot.rig);
    EXPECT_LT(count(img, {kW / 2 - 20, 0, kW / 2 + 20, kH}, [](Rgba8 c) { return c.r > 60 && c.r < 180 && c.g < 60; }), 200)
        << "no door left in the middle";
}

TEST(MainMenuRender, TheMenuInEnglishAndInChineseShowsTitleLevelsFlagQuickStartAndTheCharacter) {
    std::vector<bool> latin;
    {
        MenuShot shot("UK");
        REQUIRE_RIG(shot.rig);
        const Bitmap img = openCheckedMenu(shot, "menu-uk");
        const MenuShot::Box flag = shot.box("MainMenu/Language/UK");
        EXPECT_GT(count(img, flag, blueish), flag.area() / 5);
        EXPECT_GT(count(img, flag, redish), flag.area() / 20);
        EXPECT_GT(count(img, flag, whiteText), flag.area() / 10);
        latin = inkMask(img, shot.box("MainMenu/QuckStart"));
    }
    MenuShot shot("China");
    REQUIRE_RIG(shot.rig);
    const Bitmap img = openCheckedMenu(shot, "menu-china");
    const MenuShot::Box flag = shot.box("MainMenu/Language/China");
    EXPECT_GT(count(img, flag, redish), flag.area() / 2);
    EXPECT_GT(count(img, flag, yellowish), 20) << "the stars";
    EXPECT_EQ(count(img, flag, blueish), 0);
    EXPECT_NE(inkMask(img, shot.box("MainMenu/QuckStart")), latin) << "播放 is not Play";
}

TEST(MainMenuRender, TwelveOpenLevelsShowTwelveNumberedButtonsAndTheRateButton) {
    MenuShot shot("Germany", 12, 2);
    REQUIRE_RIG(shot.rig);
    Bitmap img = openMenu(shot.rig);
    keep(img, "menu-twelve");
    auto wood = [](Rgba8 c) { return c.r > 110 && c.r < 170 && c.g > 70 && c.g < 120 && c.b < 70; };
    for (int i = 1; i <= 12; ++i) {
        const MenuShot::Box b = shot.box("MainMenu/Fon/Level" + std::to_string(i));
        EXPECT_GT(count(img, b, whiteText), 40) << i;
        EXPECT_GT(count(img, b, i == 12 ? litWood : wood), b.area() / 2) << i << (i == 12 ? ": the next to play is lit" : "");
    }
    EXPECT_FALSE(shot.rig.engine.findByPath("MainMenu/Fon/Level13")->activeInHierarchy());
    const MenuShot::Box rate = shot.box("MainMenu/Reviev");
    EXPECT_GT(count(img, shot.box("MainMenu/Reviev/Star"), yellowish), 100) << "a star";
    EXPECT_GT(count(img, rate, whiteText), 150) << "Bewerten Sie das Spiel";
    // The mouse miner in grey stands on the menu, not the miner in orange.
    const MenuShot::Box onStage = stage(shot);
    EXPECT_LT(count(img, onStage, minerOrange), 50);
    EXPECT_GT(count(img, onStage, [](Rgba8 c) { return c.b > 150 && c.r > 120 && std::abs(c.r - c.g) < 20 && c.b >= c.r; }), 800);
}

TEST(MainMenuRender, AFirstRunOpensTheLanguageChooserWithEveryFlagAndName) {
    MenuShot shot("");
    REQUIRE_RIG(shot.rig);
    Bitmap img = openMenu(shot.rig);
    keep(img, "menu-languages");
    for (const char* name : {"Russia", "UK", "France", "Germany", "Italy", "China", "Spain", "Brazil"}) {
        const std::string button = std::string("MainMenu/LanChanger/") + name;
        const MenuShot::Box flag = shot.box(button + "/Flag");
        EXPECT_GT(colours(img), 40u);
        std::set<int> tones;
        for (int y = flag.y0 + 2; y < flag.y1 - 2; y += 2)
            for (int x = flag.x0 + 2; x < flag.x1 - 2; x += 2) {
                Rgba8 c = img.at(x, y);
                tones.insert((c.r / 64) << 4 | (c.g / 64) << 2 | (c.b / 64));
            }
        EXPECT_GE(tones.size(), 2u) << name << ": a flag of several colours";
        EXPECT_GT(count(img, shot.box(button + "/Name"), whiteText), 40) << name << ": its own name";
    }
    // The Russian flag: white, blue and red stripes from the top.
    const MenuShot::Box ru = shot.box("MainMenu/LanChanger/Russia/Flag");
    const int h = ru.y1 - ru.y0;
    EXPECT_GT(count(img, {ru.x0, ru.y0 + 2, ru.x1, ru.y0 + h / 3 - 2}, whiteText), 0);
    EXPECT_GT(count(img, {ru.x0, ru.y0 + h / 3 + 2, ru.x1, ru.y0 + 2 * h / 3 - 2}, blueish), 0);
    EXPECT_GT(count(img, {ru.x0, ru.y0 + 2 * h / 3 + 2, ru.x1, ru.y1 - 2}, redish), 0);
}

TEST(MainMenuRender, TheCharacterChoiceShowsThreePortraitsDescriptionsAndButtons) {
    MenuShot shot("Russia", 1, 1);
    REQUIRE_RIG(shot.rig);
    openMenu(shot.rig);
    ASSERT_TRUE(shot.click("MainMenu/CharButton"));
    Bitmap img = shot.rig.frames(3);
    keep(img, "menu-characters");
    for (const char* c : {"Miner", "MilitaryMiner", "MinerMouse"}) {
        const std::string header = std::string("MainMenu/CharChange/Header") + c;
        const MenuShot::Box portrait = shot.box(header + "/Portrait");
        EXPECT_GT(count(img, portrait, [](Rgba8 p) { return p.r > 200 && p.g > 160 && p.g < 210 && p.b > 120 && p.b < 180; }), 300)
            << c << ": a face";
        EXPECT_GT(count(img, shot.box(header + "/Text"), whiteText), 100) << c << ": its description";
        const MenuShot::Box button = shot.box(std::string("MainMenu/CharChange/Button") + c);
        EXPECT_GT(count(img, button, greenish), button.area() / 2) << c;
        EXPECT_GT(count(img, button, whiteText), 60) << c << ": Выбор";
    }
    EXPECT_GT(count(img, shot.box("MainMenu/CharChange/Close"), whiteText), 60) << "the close cross";
}

TEST(MainMenuRender, TheSettingsPanelShowsTheSliderItsLevelTheSwitchesAndApply) {
    MenuShot shot("UK");
    REQUIRE_RIG(shot.rig);
    openMenu(shot.rig);
    ASSERT_TRUE(shot.click("MainMenu/SetButton"));
    Bitmap img = shot.rig.frames(3);
    keep(img, "menu-settings");
    const MenuShot::Box track = shot.box("MainMenu/Settings/Qality/QalitySlider");
    // The default level 3 of 0..5 fills three fifths of the track.
    const MenuShot::Box filled{track.x0 + 2, track.y0 + 4, track.x0 + (track.x1 - track.x0) / 2, track.y1 - 4};
    EXPECT_GT(count(img, filled, sliderFill), filled.area() / 2);
    const MenuShot::Box empty{track.x1 - (track.x1 - track.x0) / 4, track.y0 + 4, track.x1 - 2, track.y1 - 4};
    EXPECT_EQ(count(img, empty, sliderFill), 0);
    EXPECT_GT(count(img, shot.box("MainMenu/Settings/Qality/QalitySlider/QalityText"), whiteText), 80) << "High";
    for (const char* row : {"Sounds/SoundsHeader", "Music/MusicHeader"}) {
        EXPECT_GT(count(img, shot.box(std::string("MainMenu/Settings/") + row), whiteText), 80) << row;
    }
    for (const char* toggle : {"Sounds/Toggle", "Music/Toggle"}) {
        EXPECT_GT(count(img, shot.box(std::string("MainMenu/Settings/") + toggle), greenish), 40) << toggle << ": ticked";
    }
    const MenuShot::Box apply = shot.box("MainMenu/Settings/Aply");
    EXPECT_GT(count(img, apply, greenish), apply.area() / 2);
    EXPECT_GT(count(img, apply, whiteText), 80) << "Apply";

    // A switch turned off shows no tick.
    ASSERT_TRUE(shot.click("MainMenu/Settings/Music/Toggle"));
    img = shot.rig.frames(2);
    EXPECT_EQ(count(img, shot.box("MainMenu/Settings/Music/Toggle"), greenish), 0);
}

// Where a click lands: window pixels from the top left.
struct Spot {
    int x, y;
};

// The spots the window test clicks, found in the same menu at the same size, opened here and
// clicked through as the player will: the language, the settings button, quality level 1 on
// the slider, and apply. Each click here must do what the player's will.
void findSpots(Spot& uk, Spot& settings, Spot& quality1, Spot& apply) {
    MenuShot shot("");
    REQUIRE_RIG(shot.rig);
    openMenu(shot.rig);
    auto centre = [&](const std::string& path) {
        const MenuShot::Box b = shot.box(path);
        return Spot{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    };
    auto click = [&](Spot s) {
        // As the window turns a mouse click into pointer events: y from the bottom.
        const engine::Vec2 at(static_cast<float>(s.x), static_cast<float>(kH - 1 - s.y));
        engine::Input::pointer({0, engine::PointerPhase::Down, at});
        shot.rig.frames(1);
        engine::Input::pointer({0, engine::PointerPhase::Up, at});
        shot.rig.frames(2);
    };
    uk = centre("MainMenu/LanChanger/UK");
    click(uk);
    ASSERT_EQ(GD::Language, "UK");
    settings = centre("MainMenu/SetButton");
    click(settings);
    ASSERT_TRUE(shot.rig.engine.findByPath("MainMenu/Settings")->activeInHierarchy());
    const MenuShot::Box track = shot.box("MainMenu/Settings/Qality/QalitySlider");
    quality1 = {track.x0 + (track.x1 - track.x0) / 5, (track.y0 + track.y1) / 2};  // 1 of 0..5
    click(quality1);
    ASSERT_EQ(shot.rig.engine.findByPath("MainMenu/Settings/Qality/QalitySlider")->getComponent<engine::Slider>()->value(), 1.f);
    apply = centre("MainMenu/Settings/Aply");
}

// The window game itself, played with real X events, each once the game has shown it is ready
// for it (WindowDriver.h): the quality applied in the settings is written to window.cfg at
// once, while the game runs, and Escape in the main menu closes the window in the frame that
// takes it, long before --seconds.
TEST(MainMenuWindow, EscapeInTheMainMenuClosesTheWindowAndTheAppliedQualityIsRemembered) {
    Spot uk{}, settings{}, quality1{}, apply{};
    findSpots(uk, settings, quality1, apply);
    if (HasFatalFailure()) return;

    const testing_support::TempDir folder;
    const std::string& data = folder.path();
    const std::string trace = data + "/trace.jsonl", recording = data + "/recording.txt", cfg = data + "/window.cfg";
    window_driver::WindowDriver player(trace, recording);
    std::atomic<bool> over{false};
    bool rememberedWhileRunning = false;
    // The player, beside the game, which runs on this thread.
    std::thread moves([&] {
        player.findWindow(::getpid());
        player.waitFor("music", "name", "MenuMusic");  // the menu has opened
        // The curtain lets clicks through once its doors are open, a frame or so after the
        // music starts: the language is clicked until the game has taken it (the Down arrow,
        // which the main menu does not use, comes in a frame after the click's).
        player.waitUntil("the language to be taken", [&] {
            player.click(uk.x, uk.y);
            player.press("Down", "Down");
            for (const scenario::Event& e : player.events()) {
                if (e.ev == "save" && e.text("Language") == "UK") return true;
            }
            return false;
        });
        player.click(settings.x, settings.y);
        player.click(quality1.x, quality1.y);
        player.click(apply.x, apply.y);
        player.waitFor("quality", "level", 1);
        player.waitUntil("window.cfg to hold quality 1", [&] {
            return over || testing_support::readText(cfg).find("quality 1") != std::string::npos;
        });
        rememberedWhileRunning = !over && testing_support::readText(cfg).find("quality 1") != std::string::npos;
        if (over) return;
        player.key("Escape", true, "key Escape down");  // the game is gone before it comes up
    });
    std::ostringstream out, err;
    const int status =
        app::runCli({"--data-dir", data, "--trace", trace, "--record", recording, "--seconds", "60", "--size",
                     std::to_string(kW) + "x" + std::to_string(kH)},
                    out, err);
    over = true;
    moves.join();
    ASSERT_EQ(status, 0) << err.str();
    ASSERT_EQ(player.problem(), "");
    EXPECT_TRUE(rememberedWhileRunning) << "quality 1 is in window.cfg before the game ends";
    EXPECT_NE(testing_support::readText(cfg).find("quality 1"), std::string::npos) << testing_support::readText(cfg);

    // The game quit in the frame that took the Escape: the trace's time of the quit is the
    // recording's time of that frame.
    const std::string recorded = testing_support::readText(recording);
    const size_t escape = recorded.find(" key Escape down\n");
    ASSERT_NE(escape, std::string::npos) << recorded;
    const double escapeAt = std::stod(recorded.substr(recorded.rfind('\n', escape) + 1));
    const scenario::Played run = scenario::readPlayed(testing_support::readText(trace));
    const scenario::Event* quit = run.first("quit");
    ASSERT_NE(quit, nullptr) << run.dump();
    EXPECT_NEAR(quit->rt, escapeAt, 1e-5) << run.dump();
    EXPECT_LT(quit->rt, 60.0);
}

// The menu at every shape a player's screen has, from a 21:9 monitor to a phone held upright:
// with all thirty levels open and the rate button shown, no two of its widgets (nor the key tags
// on them) cover each other, each lies wholly on the screen, the character shows beside them,
// and each panel, opened, fits the screen with every button on it. The pictures are kept as
// menu-shape-WxH.png.
TEST(MainMenuRender, EveryScreenShapeShowsTheWholeMenuWithNothingCoveringAnything) {
    struct Shape {
        int w, h;
    };
    // 16:9 twice, 16:10, 4:3, 21:9, an upright 16:9 and an upright phone (390 x 844 at half its
    // three device pixels a point, the same canvas).
    for (const Shape shape : {Shape{1280, 720}, Shape{1920, 1080}, Shape{1280, 800}, Shape{1024, 768}, Shape{2560, 1080},
                              Shape{720, 1280}, Shape{585, 1266}}) {
        const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        SCOPED_TRACE(name);
        MenuShot shot("Germany", 30, 0, shape.w, shape.h);
        REQUIRE_RIG(shot.rig);
        const Bitmap img = openMenu(shot.rig);
        keep(img, "menu-shape-" + name);
        auto rect = [&](const std::string& path) {
            engine::GameObject* o = shot.rig.engine.findByPath("MainMenu/" + path);
            EXPECT_TRUE(o && o->activeInHierarchy()) << path;
            auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
            return rt ? rt->screenRect() : engine::Rect{};
        };
        auto onScreen = [&](const std::string& path) {
            const engine::Rect r = rect(path);
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= shape.w + 0.5f && r.max().y <= shape.h + 0.5f)
                << path << " reaches off the screen: " << r.min.x << "," << r.min.y << " to " << r.max().x << "," << r.max().y;
            return r;
        };
        const std::vector<std::string> widgets = {"Title", "LevelSlots", "QuckStart", "CharButton", "CharButton/KeyHint", "Reviev",
                                                  "Editor", "SetButton", "SetButton/KeyHint", "Language"};
        std::vector<engine::Rect> rects;
        for (const std::string& w : widgets) rects.push_back(onScreen(w));
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Vec2 lo = glm::max(rects[i].min, rects[j].min), hi = glm::min(rects[i].max(), rects[j].max());
                EXPECT_FALSE(hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f) << widgets[i] << " and " << widgets[j] << " overlap";
            }
        for (int level : {1, 6, 25, 30}) onScreen("Fon/Level" + std::to_string(level));
        // The miner's clothes show beside the grid (whose lit button is orange too).
        const engine::Rect grid = rect("LevelSlots");
        int clothes = 0;
        for (int y = 0; y < shape.h; ++y)
            for (int x = 0; x < shape.w; ++x) {
                const float up = static_cast<float>(shape.h - 1 - y);
                const bool inGrid = grid.contains({static_cast<float>(x), up});
                clothes += !inGrid && minerOrange(img.at(x, y));
            }
        EXPECT_GT(clothes, shape.w * shape.h / 400) << "the character shows";
        // Each panel fits the screen, its buttons on it, and closes again.
        const std::pair<const char*, std::vector<std::string>> panels[] = {
            {"CharButton", {"CharChange/Box", "CharChange/ButtonMiner", "CharChange/ButtonMinerMouse", "CharChange/Close"}},
            {"SetButton", {"Settings/Box", "Settings/Aply", "Settings/Qality/QalitySlider", "Settings/Close"}},
            {"Language", {"LanChanger/Box", "LanChanger/Russia", "LanChanger/Brazil", "LanChanger/Close"}},
        };
        for (const auto& [opener, parts] : panels) {
            ASSERT_TRUE(shot.click("MainMenu/" + std::string(opener))) << opener;
            const Bitmap open = shot.rig.frames(2);
            if (shape.w < shape.h) keep(open, "menu-shape-" + name + "-" + parts[0].substr(0, parts[0].find('/')));
            for (const std::string& part : parts) onScreen(part);
            const std::string close = parts.back();
            ASSERT_TRUE(shot.click("MainMenu/" + close)) << close;
            shot.rig.frames(2);
        }
    }
}

// A window much wider than high (32 : 9): the bank and the cave wall reach past its sides, so
// no sky shows there, and the character stands above its button, the button not over its feet.
TEST(MainMenuRender, AVeryWideWindowShowsNoSkyAtItsSidesAndTheCharacterStandsAboveItsButton) {
    constexpr int w = 1920, h = 540;
    MenuShot shot("UK", 1, 0, w, h);
    REQUIRE_RIG(shot.rig);
    Bitmap img = openMenu(shot.rig);
    keep(img, "menu-very-wide");
    auto skyish = [](Rgba8 p) { return p.b > p.r + 30 && p.b > p.g + 20; };
    for (int x : {1, w - 2}) {
        int sky = 0;
        for (int y = 0; y < h; ++y) sky += skyish(img.at(x, y));
        EXPECT_EQ(sky, 0) << "column " << x << ": the sky beyond the stage shows";
    }
    engine::GameObject* model = shot.rig.engine.findByPath("MainMenu/Chars")->child(0);
    const float feet = engine::Camera::main()->worldToScreenPoint(model->position()).y;
    const float buttonTop = shot.rig.engine.findByPath("MainMenu/CharButton")->getComponent<engine::RectTransform>()->screenRect().max().y;
    EXPECT_GE(feet, buttonTop) << "the character's feet stand above its button";
}

}  // namespace
