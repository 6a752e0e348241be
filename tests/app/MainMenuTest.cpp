// The main menu, played in-process as the headless driver plays it: the first run's language,
// relabelling, the level grid and starting a level, the rate button, the character choice, the
// settings panel, the back key, and the loop menu -> level -> menu.

#include <unistd.h>

#include <fstream>

#include "MenuRig.h"
#include "TraceReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/MenuController.h"
#include "game/lang/Localization.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"

namespace {

using menu_rig::Game;
using menu_rig::kMenuOpen;

// Gives each test a data folder named after the test, so a save written by one can't change the
// start of another. The tests put saves and settings into it before they build a Game on it.
// TearDown runs after the test body has ended, when the games declared there are already
// destroyed, and then deletes the folder.
struct Fixture : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = menu_rig::dataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

using MainMenu = Fixture;

const char* const kFlags[] = {"Russia", "UK", "France", "Germany", "Italy", "China", "Spain", "Brazil"};

// Joins the names of the flags that are showing with spaces, so one comparison proves both that
// the right flag is shown and that no second one is. With two showing the result would be "UK
// France", with none it is empty.
std::string shownFlags(const Game& g) {
    std::string s;
    for (const char* f : kFlags)
        if (g.shown(std::string("MainMenu/Language/") + f)) s += std::string(s.empty() ? "" : " ") + f;
    return s;
}

TEST_F(MainMenu, AFirstRunAppliesRussianSavesItAndOpensTheChooserThenAChoiceRelabelsEveryText) {
    Game g(dir);
    g.runUntil(kMenuOpen);
    ASSERT_EQ(g.scenes, (std::vector<std::string>{"Boot", "StartMenu"}));
    EXPECT_EQ(GD::Language, "Russia");
    // This has to be an ASSERT: the first event of the same query is indexed a few lines down.
    ASSERT_FALSE(g.events("save", {{"Language", "Russia"}}).empty()) << g.dump();
    const auto doors = g.events("sound", {{"name", "Doors"}});
    ASSERT_EQ(doors.size(), 1u);
    // The trace times give the order: the save of the first-run language comes before the door
    // sound.
    EXPECT_LT(g.events("save", {{"Language", "Russia"}})[0].rt, doors[0].rt) << "applied before the curtain opens";
    EXPECT_TRUE(g.shown("MainMenu/LanChanger")) << "the chooser is open when the curtain opens";
    EXPECT_FALSE(g.shown("MainMenu/Language"));
    EXPECT_EQ(g.text("MainMenu/QuckStart"), "Играть");
    EXPECT_EQ(g.text("MainMenu/CharChange/HeaderMiner"), "Просто отличный парень");
    EXPECT_EQ(g.text("MainMenu/CharChange/ButtonMiner"), "Выбор");
    EXPECT_EQ(g.text("MainMenu/CharButton"), "Выбор");
    EXPECT_EQ(shownFlags(g), "");  // the language button is hidden with its flags under it

    // No time runs between this press and the checks below, so closing the chooser, saving and
    // relabelling all have to happen within the click itself.
    ASSERT_TRUE(g.click("MainMenu/LanChanger/UK"));
    EXPECT_FALSE(g.shown("MainMenu/LanChanger"));
    EXPECT_TRUE(g.shown("MainMenu/Language"));
    EXPECT_EQ(shownFlags(g), "UK");
    EXPECT_EQ(GD::Language, "UK");
    EXPECT_FALSE(g.events("save", {{"Language", "UK"}}).empty());
    // The character choice has not been opened in this test, yet its headers and buttons are in
    // the table: a language change must reach the texts of closed panels too.
    const std::pair<const char*, const char*> labels[] = {
        {"MainMenu/QuckStart", "Play"},
        {"MainMenu/Reviev", "Rate the Game"},
        {"MainMenu/CharButton", "Choice"},
        {"MainMenu/CharChange/HeaderMiner", "Just a Great Guy"},
        {"MainMenu/CharChange/HeaderMilitaryMiner", "Equipped with Ammo"},
        {"MainMenu/CharChange/HeaderMinerMouse", "Senses Danger"},
        {"MainMenu/CharChange/ButtonMiner", "Choice"},
        {"MainMenu/CharChange/ButtonMilitaryMiner", "Choice"},
        {"MainMenu/CharChange/ButtonMinerMouse", "Choice"},
    };
    for (auto [path, want] : labels) EXPECT_EQ(g.text(path), want) << path;

    // The settings panel, opened after the change, speaks the new language too.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    g.runFor(0.1);
    EXPECT_EQ(g.text("MainMenu/Settings/Sounds/SoundsHeader"), "Sounds");
    EXPECT_EQ(g.text("MainMenu/Settings/Music/MusicHeader"), "Music");
    EXPECT_EQ(g.text("MainMenu/Settings/Aply"), "Apply");
    EXPECT_EQ(g.text("MainMenu/Settings/Qality/QalitySlider/QalityText"), "High");
    // ... and follows the next change while it is open.
    ASSERT_TRUE(g.click("MainMenu/Language"));
    // The chooser opens over the settings panel, whose texts are then checked without closing and
    // opening it again.
    ASSERT_TRUE(g.click("MainMenu/LanChanger/China"));
    EXPECT_EQ(g.text("MainMenu/Settings/Aply"), "应用");
    EXPECT_EQ(g.text("MainMenu/QuckStart"), "开始游戏");
    EXPECT_EQ(shownFlags(g), "China");
}

TEST_F(MainMenu, ASavedLanguageIsAppliedWithTheChooserClosed) {
    // The save must be in the folder before the Game is built on it, and with a language in it the
    // first-run chooser stays closed.
    menu_rig::seedSave(dir, [] { GD::Language = "France"; });
    Game g(dir);
    g.runUntil(kMenuOpen);
    EXPECT_FALSE(g.shown("MainMenu/LanChanger"));
    EXPECT_EQ(shownFlags(g), "France");
    EXPECT_EQ(g.text("MainMenu/QuckStart"), "Jouer");
}

TEST_F(MainMenu, OnlyTheOpenLevelsAreOfferedAndALevelStartsOnlyOnceTheMenuHasOpened) {
    menu_rig::seedEnglish(dir, 4);
    Game g(dir);
    g.runUntil(0.5);
    // Before the curtain has opened a press does nothing.
    ASSERT_TRUE(g.click("MainMenu/Fon/Level1"));
    g.runUntil(kMenuOpen);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(g.shown("MainMenu/Fon/Level" + std::to_string(i)), i <= 4) << i;
    }
    EXPECT_FALSE(g.click("MainMenu/Fon/Level5")) << "a locked level has no button";
    // One door sound is the opening curtain alone. Had the early press on Level1 counted, there
    // would be a second sound for the closing curtain and a third scene after Boot and StartMenu.
    EXPECT_EQ(g.events("sound", {{"name", "Doors"}}).size(), 1u);
    EXPECT_EQ(g.scenes.size(), 2u);

    // Taken just before the press, so the time until the level scene loads can be compared with
    // the length of the curtain.
    const double pressed = g.engine().realtime();
    ASSERT_TRUE(g.click("MainMenu/Fon/Level3"));
    // The level number is stored at the press, before the level scene is loaded.
    EXPECT_EQ(engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0), 3);
    EXPECT_EQ(g.events("sound", {{"name", "Doors"}}).size(), 2u) << "the curtain closes with the door sound";
    g.runFor(0.2);
    // With four levels open, quick start would store 4, so a key that still holds 3 proves the
    // second press was ignored. The click itself still returns true, because the button is there
    // to be pressed.
    ASSERT_TRUE(g.click("MainMenu/QuckStart"));  // ignored while the curtain closes
    EXPECT_EQ(engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0), 3);
    g.runFor(1.0);
    ASSERT_EQ(g.scenes.size(), 3u);
    EXPECT_EQ(g.scenes[2], "LevelS");
    const auto levelScene = g.events("scene", {{"name", "LevelS"}});
    ASSERT_EQ(levelScene.size(), 1u);
    // The scene may change 0.05 s earlier or later than the curtain time.
    EXPECT_NEAR(levelScene[0].rt - pressed, MenuController::kCurtainSeconds, 0.05);
    EXPECT_EQ(LevelController::numThisLevel, 3);
}

TEST_F(MainMenu, QuickStartPlaysTheHighestOpenLevel) {
    menu_rig::seedEnglish(dir, 4);
    Game g(dir);
    g.runUntil(kMenuOpen);
    ASSERT_TRUE(g.click("MainMenu/QuckStart"));
    // Four levels are open in the seeded save, so quick start picks level 4.
    EXPECT_EQ(engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0), 4);
    g.runFor(1.0);
    EXPECT_EQ(LevelController::numThisLevel, 4);
}

TEST_F(MainMenu, AChosenLevelIsStoredAsItIsWhateverIsOpen) {
    Game g(dir);
    g.runUntil(kMenuOpen);
    auto* menu = g.at("MainMenu")->getComponent<MenuController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->canckick);
    // Called directly, past the level grid with its buttons for open levels. The number is stored
    // unchanged, and canckick, true once the menu has opened, turns false with the start.
    menu->StartGame(5);
    EXPECT_EQ(engine::Preferences::shared().getInt(LevelGenerator::kLevelKey, 0), 5);
    EXPECT_FALSE(menu->canckick);
}

TEST_F(MainMenu, TheRateButtonShowsFromFourOpenLevelsUntilUsedAndNeverAgain) {
    struct Case {
        int32_t open;
        bool reviewed;
        bool shown;
    };
    // The cases sit on both sides of the limit: hidden at 3 open levels, shown at 4, and hidden
    // again at 4 once the save says the game was reviewed.
    for (Case c : {Case{1, false, false}, Case{3, false, false}, Case{4, false, true}, Case{4, true, false}, Case{30, false, true}}) {
        menu_rig::seedSave(dir, [c] {
            GD::OpenLevels = c.open;
            GD::Reviewed = c.reviewed;
            GD::Language = "UK";
        });
        // Lives for one round, so each game is gone before the next save is written to the same
        // folder.
        Game g(dir);
        g.runUntil(kMenuOpen);
        EXPECT_EQ(g.shown("MainMenu/Reviev"), c.shown) << c.open << " " << c.reviewed;
    }

    menu_rig::seedEnglish(dir, 4);
    {
        // This game ends with the block. The one built after it on the same folder can know of the
        // press only through the save.
        Game g(dir);
        g.runUntil(kMenuOpen);
        ASSERT_TRUE(g.click("MainMenu/Reviev"));
        const auto url = g.events("url");
        // The url event is traced even though the address is empty, and the press still counts as
        // a review.
        ASSERT_EQ(url.size(), 1u);
        EXPECT_TRUE(url[0].has({{"address", ""}})) << "no store page is set: nothing is opened";
        EXPECT_FALSE(g.events("save", {{"Reviewed", true}}).empty());
        EXPECT_FALSE(g.shown("MainMenu/Reviev"));
    }
    Game again(dir);
    again.runUntil(kMenuOpen);
    EXPECT_FALSE(again.shown("MainMenu/Reviev"));
}

TEST_F(MainMenu, TheRateButtonAsksForTheStorePageOfTheSettingsAndOnlyAWebAddressIsHandedOn) {
    // The second value says whether the address is refused: https passes, while a file address and
    // a text that looks like a command line option do not.
    const std::pair<const char*, bool> cases[] = {{"https://example.org/grubdelve", false},
                                                  {"file:///etc/passwd", true},
                                                  {"--help", true}};
    for (auto [address, refused] : cases) {
        menu_rig::seedEnglish(dir, 5);
        // The stream closes at the end of the statement, so the settings are on disk before the
        // Game is built.
        std::ofstream(dir + "/settings.ini") << "# the store\nstore_url = " << address << "\n";
        Game g(dir);
        g.runUntil(kMenuOpen);
        ASSERT_TRUE(g.click("MainMenu/Reviev"));
        ASSERT_EQ(g.events("url").size(), 1u);
        // The event carries the address as it was set, refused or not. The refusal shows in the
        // log alone, and Reviewed is set in both cases.
        EXPECT_TRUE(g.events("url")[0].has({{"address", address}})) << g.dump();
        EXPECT_EQ(g.logged("only http and https addresses are opened"), refused) << address;
        EXPECT_TRUE(GD::Reviewed);
    }
}

TEST_F(MainMenu, TheChosenCharacterStandsOnTheMenuAndPlaysTheNextLevelAlsoAfterARestart) {
    menu_rig::seedSave(dir, [] {
        // Character 2 is the MouseMiner on the menu, character 1 the MilitaryMiner.
        GD::IChangeChar = 2;
        GD::Language = "UK";
    });
    {
        Game g(dir);
        g.runUntil(kMenuOpen);
        EXPECT_FALSE(g.shown("MainMenu/Chars/Miner"));
        EXPECT_FALSE(g.shown("MainMenu/Chars/MilitaryMiner"));
        EXPECT_TRUE(g.shown("MainMenu/Chars/MouseMiner"));

        ASSERT_TRUE(g.click("MainMenu/CharButton"));
        EXPECT_TRUE(g.shown("MainMenu/CharChange"));
        // Opening the choice hides the standing characters and the quick start button. Closing it
        // must bring them back, which is checked after the next choice.
        EXPECT_FALSE(g.shown("MainMenu/Chars"));
        EXPECT_FALSE(g.shown("MainMenu/QuckStart"));
        // Choosing the character already chosen still saves and closes.
        const size_t saves = g.events("save").size();
        ASSERT_TRUE(g.click("MainMenu/CharChange/ButtonMinerMouse"));
        // Compared with the count before the press, so exactly one save is written although the
        // choice doesn't change.
        EXPECT_EQ(g.events("save").size(), saves + 1);
        EXPECT_FALSE(g.shown("MainMenu/CharChange"));

        ASSERT_TRUE(g.click("MainMenu/CharButton"));
        ASSERT_TRUE(g.click("MainMenu/CharChange/ButtonMilitaryMiner"));
        EXPECT_EQ(GD::IChangeChar, 1);
        EXPECT_FALSE(g.events("save", {{"IChangeChar", 1}}).empty());
        EXPECT_FALSE(g.shown("MainMenu/CharChange"));
        EXPECT_TRUE(g.shown("MainMenu/Chars/MilitaryMiner"));
        EXPECT_FALSE(g.shown("MainMenu/Chars/MouseMiner"));
        EXPECT_TRUE(g.shown("MainMenu/QuckStart"));
        EXPECT_EQ(g.text("MainMenu/CharChange/ButtonMilitaryMiner"), "Choice");
        // The panel's close button closes it without a choice.
        ASSERT_TRUE(g.click("MainMenu/CharButton"));
        ASSERT_TRUE(g.click("MainMenu/CharChange/Close"));
        EXPECT_FALSE(g.shown("MainMenu/CharChange"));
        EXPECT_EQ(GD::IChangeChar, 1);
    }
    // A second game on the same folder stands for the restart: the character chosen above has to
    // come from the save.
    Game g(dir);
    g.runUntil(kMenuOpen);
    EXPECT_TRUE(g.shown("MainMenu/Chars/MilitaryMiner"));
    ASSERT_TRUE(g.click("MainMenu/Fon/Level1"));
    g.runFor(1.0);
    // The level has to be loaded by now, as the player is looked up in the running scene by its
    // tag.
    engine::GameObject* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "MilitaryMiner");
}

// Looks the source up through the menu's camera on each call and holds no pointer, so it can't
// outlive the scene it came from. It returns null when there is no camera, which is the case once
// a level has replaced the menu.
engine::AudioSource* music() {
    engine::GameObject* camera = MenuController::camera();
    return camera ? camera->getComponent<engine::AudioSource>() : nullptr;
}

TEST_F(MainMenu, TheSettingsPanelChangesNothingUntilApplied) {
    // With a saved language the chooser stays closed, and the labels can be checked in Russian.
    menu_rig::seedSave(dir, [] { GD::Language = "Russia"; });
    Game g(dir);
    g.runUntil(kMenuOpen);
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->isPlaying());
    ASSERT_NE(music()->clip(), nullptr);
    EXPECT_NE(music()->clip()->name().find("MenuMusic"), std::string::npos);

    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    g.runFor(0.05);
    EXPECT_TRUE(g.shown("MainMenu/Settings"));
    EXPECT_FALSE(g.shown("MainMenu/SetButton"));
    EXPECT_FALSE(g.shown("MainMenu/QuckStart"));
    EXPECT_EQ(g.text("MainMenu/Settings/Sounds/SoundsHeader"), "Звуки");

    // Music off: stops at once, on apply only.
    ASSERT_TRUE(g.click("MainMenu/Settings/Music/Toggle"));
    // The toggle changes the panel and nothing else: the music plays on until the settings are
    // applied.
    EXPECT_TRUE(music()->isPlaying());
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_FALSE(GD::Music);
    EXPECT_FALSE(g.events("save", {{"Music", false}}).empty());
    EXPECT_FALSE(g.shown("MainMenu/Settings"));
    EXPECT_TRUE(g.shown("MainMenu/QuckStart"));
    EXPECT_TRUE(g.shown("MainMenu/SetButton"));

    // Music on again: the menu music plays again, looping.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Music/Toggle"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(music()->loop());
    // The first event is the music starting with the menu, the second the restart by this apply.
    EXPECT_EQ(g.events("music", {{"playing", true}}).size(), 2u) << g.dump();

    // Unchanged: neither started nor stopped.
    const size_t musicEvents = g.events("music").size();
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(g.events("music").size(), musicEvents);

    // The quality label follows the slider in the current language; apply sets it once.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    engine::GameObject* slider = g.at("MainMenu/Settings/Qality/QalitySlider");
    ASSERT_NE(slider, nullptr);
    // Moving the slider changes the label at once, while the engine's quality level waits for the
    // apply.
    slider->getComponent<engine::Slider>()->setValue(4.f);
    EXPECT_EQ(g.text("MainMenu/Settings/Qality/QalitySlider/QalityText"), "Очень высокие");
    EXPECT_EQ(engine::Quality::level(), engine::Quality::kDefault) << "not before apply";
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_EQ(engine::Quality::level(), 4);
    // This is the fourth apply of the test. A single event also shows that the three before it,
    // made with the slider untouched, set no quality.
    EXPECT_EQ(g.events("quality").size(), 1u);
    EXPECT_TRUE(g.events("quality")[0].has({{"level", 4}}));
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    EXPECT_EQ(g.text("MainMenu/Settings/Qality/QalitySlider/QalityText"), "Очень высокие");
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_EQ(g.events("quality").size(), 1u) << "applying without moving the slider sets nothing";

    // Leaving by the close button forgets what was not applied.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Sounds/Toggle"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Close"));
    // The toggle was switched off but the panel was closed without applying, so the setting is
    // still on, and the panel opened again must show that and not the forgotten change.
    EXPECT_TRUE(GD::Sounds);
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    EXPECT_TRUE(g.at("MainMenu/Settings/Sounds/Toggle")->getComponent<engine::Toggle>()->isOn());

    // Sounds off: the next sound is silent, the music plays on.
    ASSERT_TRUE(g.click("MainMenu/Settings/Sounds/Toggle"));
    ASSERT_TRUE(g.click("MainMenu/Settings/Aply"));
    EXPECT_FALSE(GD::Sounds);
    const size_t sounds = g.events("sound").size();
    ASSERT_TRUE(g.click("MainMenu/Fon/Level1"));
    // The level start would normally add the door sound, so an unchanged count shows that the
    // setting silences it.
    EXPECT_EQ(g.events("sound").size(), sounds) << "the curtain closes without the door sound";
    EXPECT_TRUE(music()->isPlaying());
}

TEST_F(MainMenu, EscapeQuitsTheGameFromTheMenu) {
    // Through the driver itself: the run ends at the press, long before its --seconds. A saved
    // language, so no panel is open (on a first run the press closes the language chooser).
    menu_rig::seedEnglish(dir);
    const std::string script = dir + "/script.txt";
    // A script line is a time in seconds, a command and its argument.
    std::ofstream(script) << "1.50 key Escape\n";
    std::ostringstream out, err;
    // The trace goes to the output stream, and the call returns once the run is over, so the whole
    // trace can be read afterwards.
    int status = app::runCli({"--headless", "--data-dir", dir, "--script", script, "--trace", "-", "--seconds", "10"}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    const std::vector<scenario::Event> events = scenario::readTrace(out.str());
    ASSERT_FALSE(events.empty());
    // The quit must be the last event and come at 1.5 s. Without it the run would go on to 10 s.
    EXPECT_EQ(events.back().ev, "quit") << out.str();
    EXPECT_NEAR(events.back().rt, 1.5, 0.05);
}

// The back key (a controller's B or Back arrives as it) closes the open panel on top, as its
// close button does, and only with no panel open quits: a first run's language chooser, the
// character choice, the settings panel, and the chooser opened over the settings.
TEST_F(MainMenu, EscapeClosesTheOpenPanelOnTopAndQuitsOnlyWithNoneOpen) {
    Game g(dir);  // a first run: the language chooser is open
    g.runUntil(kMenuOpen);
    // A key press takes effect in the frames that follow, so the helper lets 0.1 s pass before
    // anything is checked.
    auto escape = [&] {
        engine::Input::pressKey(engine::Key::Escape);
        g.runFor(0.1);
    };
    // Counts from the start of the game, so a value of 0 covers all the presses made so far.
    auto quits = [&] { return g.events("quit").size(); };
    ASSERT_TRUE(g.shown("MainMenu/LanChanger"));
    escape();
    EXPECT_FALSE(g.shown("MainMenu/LanChanger"));
    EXPECT_TRUE(g.shown("MainMenu/Language")) << "as the chooser's close button leaves it";
    EXPECT_EQ(GD::Language, "Russia") << "the first-run language stays";

    // One row for each panel: what opens it, the panel itself, and something that is hidden while
    // it is open. For the settings and the chooser that is the opening button itself, so opener
    // and back are the same.
    struct Panel {
        const char* opener;
        const char* panel;
        const char* back;  // shown again once it is closed
    } panels[] = {{"MainMenu/CharButton", "MainMenu/CharChange", "MainMenu/Chars"},
                  {"MainMenu/SetButton", "MainMenu/Settings", "MainMenu/SetButton"},
                  {"MainMenu/Language", "MainMenu/LanChanger", "MainMenu/Language"}};
    // Each round has to leave its panel closed, since the next one starts from the bare menu.
    for (const Panel& p : panels) {
        ASSERT_TRUE(g.click(p.opener)) << p.opener;
        g.runFor(0.1);
        ASSERT_TRUE(g.shown(p.panel)) << p.panel;
        escape();
        EXPECT_FALSE(g.shown(p.panel)) << p.panel;
        EXPECT_TRUE(g.shown(p.back)) << p.panel;
        EXPECT_TRUE(g.shown("MainMenu/QuckStart")) << p.panel;
        EXPECT_EQ(quits(), 0u) << p.panel;
    }

    // Two panels, one over the other: the one on top goes first.
    ASSERT_TRUE(g.click("MainMenu/SetButton"));
    g.runFor(0.1);
    ASSERT_TRUE(g.click("MainMenu/Language"));
    g.runFor(0.1);
    escape();
    EXPECT_FALSE(g.shown("MainMenu/LanChanger"));
    EXPECT_TRUE(g.shown("MainMenu/Settings"));
    escape();
    EXPECT_FALSE(g.shown("MainMenu/Settings"));
    EXPECT_EQ(quits(), 0u);

    // Both panels are closed by now, so this press has nothing left to close.
    escape();
    EXPECT_EQ(quits(), 1u) << "no panel open: the back key quits";
}

TEST(MainMenuDriver, AScriptChoosesTheLanguageSetsTheQualityAndStartsALevelWithEnter) {
    // The order of the script matters. On a first run the chooser is open, so a language is picked
    // first. The slide at 1.70 comes after the apply has closed the panel and must do nothing but
    // leave a log line. Enter at 2.00 starts the level, and 3.5 s leaves time for the curtain and
    // the scene change.
    scenario::Played r = scenario::play("menu-driver",
                                        "1.20 click MainMenu/LanChanger/Germany\n"
                                        "1.40 click MainMenu/SetButton\n"
                                        "1.50 slide MainMenu/Settings/Qality/QalitySlider 1\n"
                                        "1.60 click MainMenu/Settings/Aply\n"
                                        "1.70 slide MainMenu/Settings/Qality/QalitySlider 2\n"
                                        "2.00 key Enter\n",
                                        {"--seconds", "3.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 3u) << r.dump();
    // field gives the value as it is written in the trace, so names keep their quotation marks
    // while numbers such as the quality level have none.
    EXPECT_EQ(scenes[0].field("name"), "\"Boot\"");
    EXPECT_EQ(scenes[1].field("name"), "\"StartMenu\"");
    EXPECT_EQ(scenes[2].field("name"), "\"LevelS\"");
    EXPECT_NEAR(scenes[2].rt, 2.0 + MenuController::kCurtainSeconds, 0.05);
    EXPECT_NE(r.first("save", {{"Language", "Russia"}}), nullptr);
    EXPECT_NE(r.first("save", {{"Language", "Germany"}}), nullptr);
    const auto quality = r.all("quality");
    // The slide to 1 was applied, the later one to 2 found no active slider, so a single event
    // with level 1 remains.
    ASSERT_EQ(quality.size(), 1u) << r.dump();
    EXPECT_EQ(quality[0].field("level"), "1");
    EXPECT_NE(r.firstLog("slide: no active slider at MainMenu/Settings/Qality/QalitySlider"), nullptr)
        << "the panel was closed by the apply";
}

TEST_F(MainMenu, TheLoopMenuLevelMenuKeepsTheSceneTheSameSizeAndThePublishedObjectsCurrent) {
    menu_rig::seedEnglish(dir);
    Game g(dir);
    // Counts the objects of the active scene: each root, then its children and theirs in turn. The
    // inner function calls itself, so it needs a std::function that it can capture by reference.
    auto countObjects = [&] {
        size_t n = 0;
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            ++n;
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        engine::Scene& s = g.engine().activeScene();
        for (size_t i = 0; i < s.rootCount(); ++i) walk(s.root(i));
        return n;
    };
    std::vector<size_t> menuSizes;
    for (int round = 0; round < 3; ++round) {
        // Time is counted from the start of the round, because the menu is loaded anew and its
        // curtain opens again in each one.
        g.runFor(kMenuOpen);
        ASSERT_EQ(g.engine().activeScene().name(), "StartMenu") << round;
        menuSizes.push_back(countObjects());
        // Fetched again in each round: the pointer of the round before belonged to a menu that has
        // since been unloaded.
        engine::GameObject* quick = MenuController::bQuckStart.get();
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(quick, g.at("MainMenu/QuckStart")) << "points into the menu that is loaded";
        ASSERT_TRUE(g.click("MainMenu/Fon/Level1"));
        g.runFor(1.5);
        ASSERT_EQ(g.engine().activeScene().name(), "LevelS");
        // The static members outlive the scene, so they must read as empty while a level is loaded
        // and not point at destroyed objects.
        EXPECT_FALSE(MenuController::bQuckStart) << "the menu's objects are gone with it";
        EXPECT_EQ(MenuController::camera(), nullptr);
        ASSERT_TRUE(g.click("Canvas/PlayButtoms/Pause"));
        g.runFor(0.8);
        ASSERT_TRUE(g.click("Canvas/MenuButtoms/Exit"));
        // Long enough for the menu scene to load again, as the next round and the scene count at
        // the end expect.
        g.runFor(0.7);
    }
    // Equal sizes show that the menu neither gains nor loses objects from one visit to the next.
    EXPECT_EQ(menuSizes[0], menuSizes[1]);
    EXPECT_EQ(menuSizes[1], menuSizes[2]);
    // Boot and the first StartMenu make 2. Each of the three rounds adds LevelS and another
    // StartMenu, which makes 6 more.
    EXPECT_EQ(g.scenes.size(), 2u + 6u);
}

}  // namespace
