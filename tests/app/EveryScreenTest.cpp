// Every screen of the game in every language, and every text on it: the main menu and its three
// panels, a level's play screen with its key hints, the pause, win and loss menus, both house
// adverts, the unwritable-data banner, the notice of a level that cannot be played, and the
// level workshop: its list, the editor with its check panel, its dialogs and a test play. Each
// label shown must be a text of that language's tables (the first 20 keys or a further row),
// with its places filled by a technical detail or another of its texts; numbers and the
// letters of keys stand as they are. A word left in another language, or a label nobody filled, fails with its screen and
// path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "GameRig.h"
#include "LoopLevelPlays.h"
#include "MenuRig.h"
#include "content/ads/HouseAdverts.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/editor/LevelEditor.h"
#include "game/lang/Localization.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

namespace fs = std::filesystem;

std::string escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// What one language may show.
class LanguageTexts {
public:
    explicit LanguageTexts(int language) {
        std::vector<std::string> texts;
        const Localization::Table* tables[] = {&Localization::Russia, &Localization::UK,    &Localization::France,
                                               &Localization::Germany, &Localization::Italy, &Localization::China,
                                               &Localization::Spain,   &Localization::Brazil};
        for (const std::string& t : *tables[language]) texts.push_back(t);
        for (const auto& row : Localization::FurtherTexts()) texts.push_back(row.in(language));
        // A place holds a technical detail (a number, a path, a cell code: no blank in it) or
        // another text of the same language, whose own places hold technical details.
        static const std::regex escapedPlace(R"(\\\{[0-9]+\\\})");
        const std::string detail = R"(\S+)";
        std::string filler = "(?:" + detail;
        for (const std::string& t : texts) filler += "|" + std::regex_replace(escaped(t), escapedPlace, detail);
        filler += ")";
        for (const std::string& t : texts) {
            const std::string pattern = std::regex_replace(escaped(t), escapedPlace, filler);
            patterns_.emplace_back(pattern);
            // The level label: its text followed directly by the level number.
            numbered_.emplace_back(pattern + "[0-9]+");
        }
    }

    bool accepts(const std::string& text) const {
        if (std::regex_match(text, std::regex("[0-9]+"))) return true;  // counts, level buttons, a countdown
        // Keys printed alike on every keyboard and controller: a letter, a function key, arrows.
        if (std::regex_match(text, std::regex("[A-Z]|F[0-9]+|(?:←|↑|→|↓)(?: ?(?:←|↑|→|↓))*"))) return true;
        for (const auto& p : patterns_) {
            if (std::regex_match(text, p)) return true;
        }
        for (const auto& p : numbered_) {
            if (std::regex_match(text, p)) return true;
        }
        // Two lines, each a text; or a place in a file ("5.txt:2:3: ") before a text.
        if (size_t lf = text.find('\n'); lf != std::string::npos) {
            return accepts(text.substr(0, lf)) && accepts(text.substr(lf + 1));
        }
        std::smatch m;
        static const std::regex inFile(R"(\S+:[0-9]+:[0-9]+: (.*))");
        return std::regex_match(text, m, inFile) && accepts(m[1].str());
    }

private:
    std::vector<std::regex> patterns_;
    std::vector<std::regex> numbered_;
};

std::string pathOf(engine::GameObject* o) {
    std::string path = o->name();
    for (engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void collect(engine::GameObject* o, std::vector<std::pair<std::string, std::string>>& out) {
    if (!o->activeInHierarchy()) return;
    auto* t = o->getComponent<engine::Text>();
    if (t && t->isActiveAndEnabled() && t->text().find_first_not_of(' ') != std::string::npos) {
        out.emplace_back(pathOf(o), t->text());
    }
    for (size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), out);
}

// Every label on screen now, by its path.
std::vector<std::pair<std::string, std::string>> visibleTexts(rig::InProcessGame& g) {
    std::vector<std::pair<std::string, std::string>> out;
    engine::Scene& scene = g.engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i) collect(scene.root(i), out);
    return out;
}

// Checks the screen and returns how many labels it showed.
size_t expectOwnTexts(rig::InProcessGame& g, const LanguageTexts& texts, const std::string& screen) {
    const auto shown = visibleTexts(g);
    for (const auto& [path, text] : shown) {
        EXPECT_TRUE(texts.accepts(text)) << screen << ": " << path << " shows \"" << text << "\"";
    }
    return shown.size();
}

void press(rig::InProcessGame& g, engine::Key k) {
    engine::Input::keyDown(k);
    g.engine().runFrame(1.0 / 60.0);
    engine::Input::keyUp(k);
}

struct EveryScreen : ::testing::TestWithParam<int> {
    std::string language() const { return Localization::kLanguageNames[GetParam()]; }
    // A save in this language with every level open, so the rate button shows too.
    std::function<void()> save() const {
        const std::string l = language();
        return [l] {
            GD::Language = l;
            GD::OpenLevels = 30;
            Stats::StatsWrite();
        };
    }
};

TEST_P(EveryScreen, TheMainMenuAndItsPanels) {
    const LanguageTexts texts(GetParam());
    const std::string dir = menu_rig::dataDir("every-screen-" + language());
    menu_rig::seedSave(dir, save());
    menu_rig::Game g(dir);
    g.runUntil(menu_rig::kMenuOpen + 0.5);
    ASSERT_EQ(g.scenes.back(), "StartMenu");
    ASSERT_TRUE(g.shown("MainMenu/Reviev"));
    EXPECT_GE(expectOwnTexts(g, texts, "main menu"), 34u);
    engine::Input::noteDevice(engine::InputDevice::Keyboard);
    g.runFor(0.1);
    expectOwnTexts(g, texts, "main menu, keyboard");

    const struct {
        const char* open;
        const char* panel;
        const char* close;
    } panels[] = {
        {"MainMenu/Language", "MainMenu/LanChanger", nullptr},
        {"MainMenu/CharButton", "MainMenu/CharChange", "MainMenu/CharChange/Close"},
        {"MainMenu/SetButton", "MainMenu/Settings", "MainMenu/Settings/Close"},
    };
    for (const auto& p : panels) {
        ASSERT_TRUE(g.click(p.open)) << p.open;
        g.runFor(0.2);
        ASSERT_TRUE(g.shown(p.panel)) << p.panel;
        expectOwnTexts(g, texts, p.panel);
        const std::string close = p.close ? p.close : "MainMenu/LanChanger/" + language();
        ASSERT_TRUE(g.click(close)) << close;
        g.runFor(0.2);
        EXPECT_FALSE(g.shown(p.panel)) << p.panel;
    }
    // Every quality level's name, as the slider walks them.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    g.runFor(0.2);
    for (int level = 0; level <= 5; ++level) {
        engine::GameObject* slider = g.at("MainMenu/Settings/Qality/QalitySlider");
        ASSERT_NE(slider, nullptr);
        slider->getComponent<engine::Slider>()->setValue(static_cast<float>(level));
        g.runFor(0.05);
        expectOwnTexts(g, texts, "settings, quality " + std::to_string(level));
    }
    fs::remove_all(dir);
}

TEST_P(EveryScreen, ALevelItsPauseMenuTheAdvertsAndTheSaveBanner) {
    const LanguageTexts texts(GetParam());
    // Level 2 stands the title board over its start.
    rig::Game g("every-level-" + language(), rig::kLoopLevels, 2, 1, save());
    g.seconds(0.5);
    ASSERT_TRUE(g.shown("BillBoard"));
    EXPECT_GE(expectOwnTexts(g, texts, "level"), 4u);
    engine::Input::noteDevice(engine::InputDevice::Keyboard);
    g.frames(2);
    expectOwnTexts(g, texts, "level, keyboard hints");
    engine::Input::noteDevice(engine::InputDevice::Gamepad);
    g.frames(2);
    expectOwnTexts(g, texts, "level, controller hints");
    engine::Input::noteDevice(engine::InputDevice::Keyboard);

    press(g, engine::Key::Escape);
    g.seconds(1.0);
    ASSERT_EQ(g.panelState(), "Open");
    expectOwnTexts(g, texts, "pause menu");
    press(g, engine::Key::Escape);
    g.seconds(1.0);

    for (auto kind : {engine::AdvertKind::Interstitial, engine::AdvertKind::Rewarded}) {
        bool over = false;
        content::showHousePanel(kind, [&over](bool) { over = true; });
        g.frames(2);
        ASSERT_TRUE(g.shown("HouseAdvert"));
        expectOwnTexts(g, texts, std::string("house advert, ") + engine::advertKindName(kind));
        g.seconds(6.0);
        ASSERT_TRUE(over);
    }

    // The unwritable-data banner, for each step that can fail.
    for (const char* step : {"cannot write", "cannot create", "cannot replace"}) {
        Stats::SaveProblem = std::string("Progress cannot be saved: ") + step;
        Stats::SaveProblemParts = {step, "/home/player/.local/share/grubdelve/maps", "Permission denied"};
        Stats::SaveProblemTold = false;
        g.frame();
        ASSERT_TRUE(g.shown("Canvas/SaveProblem"));
        expectOwnTexts(g, texts, std::string("save banner, ") + step);
    }
    Stats::SaveProblem.clear();
}

TEST_P(EveryScreen, TheWinAndLossMenus) {
    const LanguageTexts texts(GetParam());
    {
        rig::Game g("every-win-" + language(), rig::kLoopLevels, 1, 0, save());
        rig::win(g);
        engine::Input::noteDevice(engine::InputDevice::Keyboard);
        g.frames(2);
        expectOwnTexts(g, texts, "win menu");
    }
    rig::Game g("every-lose-" + language(), rig::kLoopLevels, 2, 1, save());
    rig::lose(g);
    engine::Input::noteDevice(engine::InputDevice::Keyboard);
    g.frames(2);
    ASSERT_TRUE(g.shown("Canvas/MenuButtoms/Raise/AdLabel"));
    expectOwnTexts(g, texts, "loss menu");
    // The advert's word stands whole on the revive button, beside its pictures.
    auto rect = [&](const char* path) { return g.find(path)->getComponent<engine::RectTransform>()->screenRect(); };
    const engine::Rect button = rect("Canvas/MenuButtoms/Raise"), word = rect("Canvas/MenuButtoms/Raise/AdLabel"),
                       picture = rect("Canvas/MenuButtoms/Raise/Advert");
    EXPECT_GE(word.min.x, picture.max().x);
    EXPECT_LE(word.max().x, button.max().x);
    EXPECT_GE(rect("Canvas/MenuButtoms/Raise/Icon").min.x, button.min.x);
    const std::string shown = g.find("Canvas/MenuButtoms/Raise/AdLabel")->getComponent<engine::Text>()->text();
    const float scale = button.size.x / 300.f;  // canvas units to pixels
    EXPECT_GE(word.size.x, engine::Text::roughWidth(shown, 26) * scale) << shown;
}

TEST_P(EveryScreen, TheNoticeOfALevelThatCannotBePlayed) {
    const LanguageTexts texts(GetParam());
    const fs::path levels = fs::path(scenario::freshDataDir("every-notice-" + language())) / "levels";
    fs::create_directories(levels);
    std::ofstream(levels / "6.txt") << "X  X\nXGQX\nXXXX\n";
    for (int level : {5, 6}) {  // no file, and a cell code that names no cell
        rig::Game g("every-notice-" + language() + std::to_string(level), levels.string(), level, 0, save());
        g.seconds(0.5);
        ASSERT_TRUE(g.shown("Canvas/LoadProblem"));
        engine::Input::noteDevice(engine::InputDevice::Keyboard);
        g.frames(2);
        expectOwnTexts(g, texts, "unplayable level " + std::to_string(level));
    }
    fs::remove_all(levels.parent_path());
}

TEST_P(EveryScreen, TheLevelWorkshop) {
    const LanguageTexts texts(GetParam());
    const std::string dir = menu_rig::dataDir("every-workshop-" + language());
    menu_rig::seedSave(dir, save());
    // A level of the player's own, so the list has a row; its name is a number, as a name a
    // player types is no text of the tables.
    fs::create_directories(fs::path(dir) / "levels");
    std::ofstream(fs::path(dir) / "levels" / "7.txt") << "X   X\nXDGDX\nXXXXX\n";
    menu_rig::Game g(dir);
    g.runUntil(menu_rig::kMenuOpen);
    engine::Input::noteDevice(engine::InputDevice::Keyboard);
    ASSERT_TRUE(g.click("MainMenu/Editor"));
    g.runFor(1.5);
    ASSERT_EQ(g.scenes.back(), "Editor");
    ASSERT_TRUE(g.shown("Editor/Levels/List/7"));
    EXPECT_GE(expectOwnTexts(g, texts, "workshop list"), 12u);
    ASSERT_TRUE(g.click("Editor/Levels/Shipped"));
    g.runFor(0.1);
    expectOwnTexts(g, texts, "workshop list, the game's levels");
    ASSERT_TRUE(g.click("Editor/Levels/Mine"));
    g.runFor(0.1);

    // The editor on a new level, its palette and foot; then a problem, in the check panel.
    ASSERT_TRUE(g.click("Editor/Levels/New"));
    g.runFor(0.1);
    EXPECT_GE(expectOwnTexts(g, texts, "editor"), 19u + 4u);
    ASSERT_TRUE(g.click("Editor/Palette/X"));
    g.runFor(0.05);
    ASSERT_TRUE(LevelEditor::ScriptCell(5, 0));
    ASSERT_TRUE(g.click("Editor/Check"));
    g.runFor(0.1);
    ASSERT_TRUE(g.shown("Editor/CheckPanel/List/Line1"));
    expectOwnTexts(g, texts, "editor, check panel");
    g.runFor(LevelEditor::kNoteSeconds);
    expectOwnTexts(g, texts, "editor, the foot at a problem");
    ASSERT_TRUE(g.click("Editor/Play"));  // refused: the message says why
    g.runFor(0.1);
    expectOwnTexts(g, texts, "editor, play refused");

    // The name dialog, with a name refused; the question before closing.
    ASSERT_TRUE(g.click("Editor/Save"));
    g.runFor(0.1);
    // Too long to be a name (the field shows what the player typed: digits, no words).
    engine::Input::typeText(std::string(65, '4'));
    g.runFor(0.05);
    ASSERT_TRUE(g.click("Editor/Name/Box/OK"));
    g.runFor(0.05);
    ASSERT_TRUE(g.shown("Editor/Name"));
    expectOwnTexts(g, texts, "name dialog, a name refused");
    ASSERT_TRUE(g.click("Editor/Name/Box/Cancel"));
    g.runFor(0.05);
    ASSERT_TRUE(g.click("Editor/Close"));
    g.runFor(0.1);
    ASSERT_TRUE(g.shown("Editor/Ask"));
    expectOwnTexts(g, texts, "close question");
    ASSERT_TRUE(g.click("Editor/Ask/Box/Cancel"));
    g.runFor(0.05);

    // Mended and won in a test play: the play screen with its way back.
    ASSERT_TRUE(g.click("Editor/Palette/Blank"));
    g.runFor(0.05);
    ASSERT_TRUE(LevelEditor::ScriptCell(5, 0));
    ASSERT_TRUE(g.click("Editor/Palette/G"));
    g.runFor(0.05);
    ASSERT_TRUE(LevelEditor::ScriptCell(3, 1));
    ASSERT_TRUE(g.click("Editor/Play"));
    g.runFor(1.0);
    ASSERT_EQ(g.scenes.back(), "LevelS");
    ASSERT_TRUE(g.shown("Canvas/PlayButtoms/Back"));
    expectOwnTexts(g, texts, "test play");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, ::testing::Range(0, Localization::kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(Localization::kLanguageNames[p.param]); });

// The checker itself: the texts it must refuse.
TEST(EveryScreenChecker, RefusesEnglishLeftInAnotherLanguageAndKeepsTechnicalDetails) {
    const LanguageTexts german(3);
    EXPECT_TRUE(german.accepts("Spielen"));
    EXPECT_TRUE(german.accepts("Level12"));
    EXPECT_TRUE(german.accepts("17"));
    EXPECT_TRUE(german.accepts("←↑↓→"));
    EXPECT_TRUE(german.accepts("Level 5 kann nicht gespielt werden.\n5.txt:2:3: unbekannter Zellcode 'Q'"));
    EXPECT_TRUE(german.accepts("Der Fortschritt kann nicht gespeichert werden:\nIn /data/maps kann nicht geschrieben werden\n(Zugriff verweigert)"));
    EXPECT_FALSE(german.accepts("Play"));
    EXPECT_FALSE(german.accepts("AD"));
    EXPECT_FALSE(german.accepts("Level 5 cannot be played."));
    EXPECT_FALSE(german.accepts("Level 5 kann nicht gespielt werden.\n5.txt:2:3: unknown cell code 'Q'"));
    EXPECT_FALSE(german.accepts("Der Fortschritt kann nicht gespeichert werden:\ncannot write /data/maps\n(Zugriff verweigert)"));
    EXPECT_FALSE(german.accepts("Wasserfall"));  // a German word, but no text of the game
}

}  // namespace
