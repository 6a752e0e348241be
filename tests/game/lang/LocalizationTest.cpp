/*
 * Checks the eight language tables, the dictionary filled from them, the relabelled main menu, the
 * filling of numbered places and the wording of key names. The fixture points the data directory
 * at a temporary folder and records log lines and save events through sinks. The language state
 * and the menu fields are statics, so SetUp returns the language state to "nothing applied" before
 * each test. Tests that read flags or labels call buildMenu first. An index into kNames also picks
 * the table, the column of a further row and the expected Applied(), so these orders must stay in
 * step.
 */
#include "game/lang/Localization.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "game/frontend/MenuController.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"
#include "tests/support/TempDir.h"

namespace {

// The order matters: one test compares it with Localization::kLanguageNames, and the others use
// the index as the language number.
const char* const kNames[] = {"Russia", "UK", "France", "Germany", "Italy", "China", "Spain", "Brazil"};
// Runs parallel to kNames: index 5, for instance, pairs "China" with Localization::China. A
// language added to one list must be added to the other at the same place.
const Localization::Table* const kTables[] = {&Localization::Russia, &Localization::UK,
                                              &Localization::France, &Localization::Germany,
                                              &Localization::Italy,  &Localization::China,
                                              &Localization::Spain,  &Localization::Brazil};

// Members are destroyed in reverse order, so the engine goes before the temporary folder but after
// the log and the labels.
struct LocalizationTest : ::testing::Test {
    testing_support::TempDir dir;
    std::string savedDataDir;
    engine::Engine engine;
    std::vector<std::string> log;
    // The id addSink returned; TearDown needs it to remove this fixture's sink.
    int sink = 0;
    // Counts "save" trace events, which is how tests see that a save happened without opening the
    // file.
    int saves = 0;
    std::map<std::string, engine::Text*> labels;  // button name -> its label
    // Parent of the flag objects. It is null until buildMenu runs, so shownFlags must not be
    // called earlier.
    engine::GameObject* language = nullptr;

    void SetUp() override {
        // The data directory is shared by the whole process, so the former value is read before it
        // is replaced and put back in TearDown.
        savedDataDir = engine::Paths::dataDir();
        engine::Paths::setDataDir(dir.path());
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
        engine::Trace::setSink([this](std::string_view ev, const std::vector<engine::TraceField>&) {
            if (ev == "save") ++saves;
        });
        // An empty dictionary means that no language has been applied yet; Applied() then gives
        // -1.
        Localization::current.clear();
        // Starts as true so that a test can see the empty name turn it to false while other names
        // leave it alone.
        Localization::LangChoose = true;
        GD::Language.clear();
    }
    void TearDown() override {
        // Both sinks capture this fixture. They have to go here, since the engine is destroyed
        // after the log and could otherwise still report into it.
        engine::Trace::setSink({});
        engine::Debug::removeSink(sink);
        engine::Paths::setDataDir(savedDataDir);
    }

    // The main-menu objects the language tables act on, published as the menu does.
    void buildMenu() {
        auto* root = engine::GameObject::create("Menu");
        language = engine::GameObject::create("Language", root);
        // One flag per language, named exactly as the language, because shownFlags reports flags
        // by object name.
        for (const char* n : kNames) engine::GameObject::create(n, language);
        // Makes a button whose label sits on a child object, and files the label under the
        // object's name. That name can differ from the field's: HeaderMouseMiner is looked up as
        // "HeaderMinerMouse".
        auto button = [&](const char* name, engine::GameObject* parent) {
            auto* o = engine::GameObject::create(name, parent);
            labels[name] = engine::GameObject::create("Text", o)->addComponent<engine::Text>();
            return o;
        };
        // Localization reaches the menu through these static fields, so an object not assigned
        // here would not be relabelled.
        MenuController::bLocalization = language;
        MenuController::bQuckStart = button("QuckStart", root);
        MenuController::bReviev = button("Reviev", root);
        auto* chars = engine::GameObject::create("CharChange", root);
        MenuController::HeaderMiner = button("HeaderMiner", chars);
        MenuController::HeaderMilitaryMiner = button("HeaderMilitaryMiner", chars);
        MenuController::HeaderMouseMiner = button("HeaderMinerMouse", chars);
    }
    // Throws for a name that buildMenu did not create. The labels are plain pointers, valid only
    // while the menu's scene is loaded.
    std::string shown(const char* button) { return labels.at(button)->text(); }
    // Lists the flags whose own active switch is on, in child order; an empty list means that no
    // flag is shown.
    std::vector<std::string> shownFlags() const {
        std::vector<std::string> shown;
        for (size_t i = 0; i < language->childCount(); ++i) {
            if (language->child(i)->activeSelf()) shown.push_back(language->child(i)->name());
        }
        return shown;
    }
    // The size comes first, so leftovers from an earlier language are caught too. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void expectTexts(const Localization::Table& t) {
        ASSERT_EQ(Localization::current.size(), 20u);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Localization::current[Localization::keys[i]], t[i]);
    }
};

TEST_F(LocalizationTest, TheTablesHoldTheirExactTexts) {
    // Keys and shown texts are separate strings even in English: entry 13 is looked up as "Aply"
    // and shown as "Apply".
    EXPECT_EQ(Localization::keys[9], "Very High");
    EXPECT_EQ(Localization::keys[13], "Aply");
    EXPECT_EQ(Localization::UK[13], "Apply");
    // The escape is the full-width exclamation mark, so a plain "!" in the table would fail here.
    EXPECT_EQ(Localization::China[3], "胜利\uFF01");
    EXPECT_EQ(Localization::Spain[3], "\u00A1Victoria!");
    EXPECT_EQ(Localization::Russia[17], "Просто отличный парень");
    EXPECT_EQ(Localization::Germany[15], "Bewerten Sie das Spiel");
    EXPECT_EQ(Localization::France[8], "Élevé");
    for (const auto* t : kTables) {
        for (const auto& text : *t) EXPECT_FALSE(text.empty());
        EXPECT_EQ((*t)[14], "Grubdelve");
    }
}

// A text that is the same as its English in another language is one that language really
// writes so (the title, "Ultra", "Pause", the German "Level", the Italian "Replay", "OK", each
// language's own name);
// any other is English left untranslated.
TEST_F(LocalizationTest, NoLanguageShowsEnglishWhereItHasAWordOfItsOwn) {
    // Pairs of key and language, with "*" for every language. {"Ultra", "France"} excuses France
    // alone, so the same text in Russian would still fail.
    const std::set<std::pair<std::string, std::string>> sameAsEnglish = {
        {"Grubdelve", "*"},      {"Ultra", "France"},         {"Ultra", "Germany"}, {"Ultra", "Italy"},
        {"Ultra", "Spain"},      {"Ultra", "Brazil"},         {"Pause", "France"},  {"Pause", "Germany"},
        {"Level", "Germany"},    {"SaveProblemClose", "France"}, {"SaveProblemClose", "Germany"},
        {"SaveProblemClose", "Italy"}, {"SaveProblemClose", "Brazil"},
        {"KeyTab", "*"},         {"KeyEnter", "Russia"},      {"KeyEnter", "Brazil"},
        {"KeyLeft", "*"},        {"KeyRight", "*"},           {"KeyUp", "*"},       {"KeyDown", "*"},
        {"ReplayPlaying", "Italy"},
        // The level workshop: places and signs only, no words; and words every language shares.
        {"LevelFileFailed", "*"}, {"EditorSize", "*"},        {"EditorProblemAt", "*"}, {"EditorPage", "*"},
        {"CellL", "Germany"},    {"CellL", "Italy"},          {"CellL", "Spain"},   {"CellL", "Brazil"},
        {"CellG", "Germany"},    {"EditorShippedName", "Germany"}, {"KeyDelete", "China"},
    };
    auto allowed = [&](const std::string& key, const std::string& language) {
        // "Esc" is what every keyboard but the French one prints.
        if (key == "KeyEsc" && language != "France") return true;
        // Searching backwards from position 0 can match only at the start, so the first condition
        // means "the key begins with Language".
        return key.rfind("Language", 0) == 0 || sameAsEnglish.count({key, "*"}) || sameAsEnglish.count({key, language});
    };
    for (int l = 0; l < 8; ++l) {
        // UK is the yardstick; compared with itself, every text would count as untranslated.
        if (std::string(kNames[l]) == "UK") continue;
        for (int i = 0; i < 20; ++i) {
            if ((*kTables[l])[i] == Localization::UK[i]) {
                EXPECT_TRUE(allowed(Localization::keys[i], kNames[l])) << kNames[l] << " " << Localization::keys[i] << ": " << Localization::UK[i];
            }
        }
        for (const auto& row : Localization::FurtherTexts()) {
            // The null check must come before the string is built. A missing text is passed over
            // here and reported by the test of the further rows.
            if (row.in(l) && std::string(row.in(l)) == row.UK) {
                EXPECT_TRUE(allowed(row.key, kNames[l])) << kNames[l] << " " << row.key << ": " << row.UK;
            }
        }
    }
}

TEST_F(LocalizationTest, EachLanguageFillsTheDictionaryShowsItsFlagAndRelabelsTheMenu) {
    buildMenu();
    for (int l = 0; l < 8; ++l) {
        SCOPED_TRACE(kNames[l]);
        Localization::InitLanguage(kNames[l]);
        const auto& t = *kTables[l];
        expectTexts(t);
        // Comparing the whole list also proves that the flag of the language applied one round
        // earlier was switched off.
        EXPECT_EQ(shownFlags(), std::vector<std::string>{kNames[l]});
        EXPECT_EQ(shown("QuckStart"), t[0]);
        EXPECT_EQ(shown("Reviev"), t[15]);
        EXPECT_EQ(shown("HeaderMiner"), t[17]);
        EXPECT_EQ(shown("HeaderMilitaryMiner"), t[18]);
        EXPECT_EQ(shown("HeaderMinerMouse"), t[19]);
        EXPECT_EQ(GD::Language, kNames[l]);
    }
    EXPECT_TRUE(Localization::LangChoose);
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationTest, ApplyingUKThenRussiaLeavesTwentyRussianEntries) {
    Localization::InitLanguage("UK");
    // The second language must replace the first one's entries under the same keys, not add to
    // them.
    Localization::InitLanguage("Russia");
    expectTexts(Localization::Russia);
}

TEST_F(LocalizationTest, AnEmptyNameAppliesAndStoresRussia) {
    buildMenu();
    Localization::InitLanguage("");
    expectTexts(Localization::Russia);
    EXPECT_EQ(shownFlags(), std::vector<std::string>{"Russia"});
    EXPECT_EQ(GD::Language, "Russia");
    // Only the empty name clears LangChoose; a known or an unknown name leaves it true.
    EXPECT_FALSE(Localization::LangChoose);
}

TEST_F(LocalizationTest, AnUnknownNameShowsRussianTextsNoFlagAndIsStored) {
    buildMenu();
    // Names are matched with their case, so "uk" is not "UK": the texts fall back to Russian, yet
    // the name is stored unchanged and matches no flag.
    Localization::InitLanguage("uk");
    expectTexts(Localization::Russia);
    EXPECT_TRUE(shownFlags().empty());
    EXPECT_EQ(GD::Language, "uk");
    EXPECT_TRUE(Localization::LangChoose);
    // Clearing the field first shows that the name comes back from the saved data and is not just
    // left over in memory.
    GD::Language.clear();
    Stats::StatsRead();
    EXPECT_EQ(GD::Language, "uk") << "saved as given";
}

TEST_F(LocalizationTest, EveryApplyWritesTheSaveFile) {
    Localization::InitLanguage("China");
    // Applying the language already in use still saves, hence two saves for two calls.
    Localization::InitLanguage("China");
    EXPECT_EQ(saves, 2);
}

TEST_F(LocalizationTest, RelabelingBeforeAnyLanguageAppliesRussiaFirst) {
    buildMenu();
    // With an empty dictionary there is nothing to show, so this call applies Russia itself, with
    // the one save that any apply makes.
    Localization::LocolizeMenu();
    expectTexts(Localization::Russia);
    EXPECT_EQ(shown("QuckStart"), "Играть");
    EXPECT_EQ(GD::Language, "Russia");
    EXPECT_EQ(saves, 1);
}

TEST_F(LocalizationTest, WithoutTheMainMenuOnlyTheDictionaryChanges) {
    buildMenu();
    engine.registerScene("Level", 2, [](engine::Scene&) {});
    // From here on `language` and the pointers in `labels` must not be used, so this test checks
    // neither flags nor label texts.
    engine.loadSceneNow(2);  // the menu's objects are gone; the fields read empty
    EXPECT_FALSE(MenuController::bLocalization);
    Localization::InitLanguage("Spain");
    expectTexts(Localization::Spain);
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationTest, AMenuButtonWithoutALabelIsLoggedAndTheOthersRelabeled) {
    buildMenu();
    engine::GameObject* bare = engine::GameObject::create("Bare");
    // The bare object takes the place of a button in the middle. The checks on QuckStart and
    // HeaderMinerMouse show that relabelling carries on past it.
    MenuController::bReviev = bare;
    Localization::InitLanguage("Italy");
    EXPECT_EQ(shown("QuckStart"), "Gioca");
    EXPECT_EQ(shown("HeaderMinerMouse"), "Fiuta il pericolo");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Localization: Bare has no text label to show Reviev");
}

TEST_F(LocalizationTest, AMissingKeyIsLoggedAndShownAsItself) {
    Localization::InitLanguage("UK");
    EXPECT_EQ(Localization::Get("Very High"), "Very High");
    EXPECT_EQ(Localization::Get("Aply"), "Apply");
    EXPECT_TRUE(log.empty());
    // "Apply" is the English text, not a key, so it is logged and returned as given; "VeryHigh"
    // fails likewise for want of the space. That makes the two log lines.
    EXPECT_EQ(Localization::Get("Apply"), "Apply");
    EXPECT_EQ(Localization::Get("VeryHigh"), "VeryHigh");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Localization::current.size(), 20u) << "a look-up adds nothing";
}


// The places "{n}" a text holds, in order of number.
std::multiset<std::string> placesOf(const std::string& text) {
    // A multiset keeps repeats, so "{0} {0}" differs from "{0}", while its sorting lets a
    // translation put the places in another order.
    std::multiset<std::string> places;
    static const std::regex place(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it) {
        places.insert(it->str());
    }
    return places;
}

TEST_F(LocalizationTest, EveryFurtherTextHasAllEightLanguagesAndTheSamePlacesAsItsEnglish) {
    // Starting with the first 20 keys makes the insert below fail for a clash with them as well as
    // for a repeated row.
    std::set<std::string> seen(Localization::keys.begin(), Localization::keys.end());
    ASSERT_FALSE(Localization::FurtherTexts().empty());
    for (const auto& row : Localization::FurtherTexts()) {
        // Must end the test at a null key, because the next lines build strings from it.
        ASSERT_NE(row.key, nullptr);
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(seen.insert(row.key).second) << "a key twice, or one of the first 20";
        for (int l = 0; l < Localization::kLanguageCount; ++l) {
            const char* text = row.in(l);
            ASSERT_NE(text, nullptr) << "no text in " << kNames[l];
            EXPECT_STRNE(text, "") << "an empty text in " << kNames[l];
            EXPECT_EQ(placesOf(text), placesOf(row.UK)) << kNames[l] << ": " << text;
        }
        // Compares addresses: the look-up has to return this very row, not a copy or an earlier
        // row with the same key.
        EXPECT_EQ(Localization::FindFurther(row.key), &row);
    }
    EXPECT_EQ(Localization::FindFurther("Start"), nullptr) << "the first 20 are not further rows";
    // Ties kNames to the program's own order, on which the tests that use an index as a language
    // number depend.
    for (int l = 0; l < 8; ++l) EXPECT_STREQ(Localization::kLanguageNames[l], kNames[l]);
}

TEST_F(LocalizationTest, FurtherTextsFollowTheAppliedLanguageAndLeaveTheDictionaryAtTwenty) {
    buildMenu();
    const auto* row = Localization::FindFurther("AdvertPitch");
    ASSERT_NE(row, nullptr);
    for (int l = 0; l < 8; ++l) {
        Localization::InitLanguage(kNames[l]);
        EXPECT_EQ(Localization::Get("AdvertPitch"), row->in(l)) << kNames[l];
        EXPECT_EQ(Localization::Applied(), l);
        // Further texts are looked up in their rows and never copied into the dictionary, so its
        // size stays at 20.
        expectTexts(*kTables[l]);
    }
    // A name that is none of the eight shows the Russian texts, the further ones too.
    Localization::InitLanguage("uk");
    EXPECT_EQ(Localization::Get("AdvertPitch"), row->Russia);
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationTest, AFurtherKeyBeforeAnyLanguageIsLoggedAndShownAsItself) {
    ASSERT_TRUE(Localization::current.empty());
    EXPECT_EQ(Localization::Applied(), -1);
    EXPECT_EQ(Localization::Get("AdvertPitch"), "AdvertPitch");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Localization: no text for the key \"AdvertPitch\"");
}

TEST_F(LocalizationTest, PlacesAreFilledInEveryLanguageAlike) {
    Localization::InitLanguage("China");
    EXPECT_EQ(Localization::Get("LevelUnplayable", {"12"}), "第12关无法开始。");
    Localization::InitLanguage("UK");
    EXPECT_EQ(Localization::Get("LevelUnplayable", {"12"}), "Level 12 cannot be played.");
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    };
    // The fourth case tells one pass from repeated replacing: "{0}" becomes "{1}" and stays so,
    // where a second pass would turn it into "no".
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"twice {0} {0}", {"x"}, "twice x x"},
        {"{0}", {"{1}", "no"}, "{1}"},                  // an argument is never filled again
        {"{2} is missing", {"a"}, "{2} is missing"},    // a place without an argument stays
        {"{x} {} {", {"a"}, "{x} {} {"},               // braces that are no place stay
        {"no places", {"a"}, "no places"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Fill(c.text, c.args), c.filled) << c.text;
}

TEST_F(LocalizationTest, ThePlatformsEnglishIsWordedInTheAppliedLanguage) {
    Localization::InitLanguage("Italy");
    EXPECT_EQ(Localization::FromEnglish("Permission denied"), "Permesso negato");
    EXPECT_EQ(Localization::FromEnglish("it is a folder, not a file"), "è una cartella, non un file");
    // Unlike Get, a text without a wording is returned unchanged and nothing is logged, as the
    // empty log at the end confirms.
    EXPECT_EQ(Localization::FromEnglish("Stale file handle"), "Stale file handle") << "not worded: as given";
    EXPECT_EQ(Localization::FromEnglish("'Q'"), "'Q'");
    EXPECT_TRUE(log.empty());
}

// Every key a hint can name is either printed alike on every keyboard (a letter, a function
// key, a controller's button letter) or worded by a row in each language.
TEST_F(LocalizationTest, EveryKeyNameThatIsAWordHasItsTextInEachLanguage) {
    // The wording hook is shared by the process. Emptying it makes hintName give the bare names
    // from which the row keys are built.
    engine::KeyShortcut::setHintWording({});
    std::set<std::string> names;
    // PadY is taken as the last key, so a key added after it would escape this check until the
    // bound is moved.
    for (int k = 0; k <= static_cast<int>(engine::Key::PadY); ++k) {
        for (auto d : {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad}) {
            names.insert(engine::KeyShortcut::hintName(static_cast<engine::Key>(k), d));
        }
    }
    // The whole name must match: "J" and "F12" do, while "Space" does not and so needs a row
    // "KeySpace".
    const std::regex alike("[A-Z]|F[0-9]+");
    for (const std::string& name : names) {
        if (std::regex_match(name, alike)) {
            EXPECT_EQ(Localization::FindFurther("Key" + name), nullptr) << name;
            continue;
        }
        EXPECT_NE(Localization::FindFurther("Key" + name), nullptr) << "no row for the key " << name;
    }
    Localization::InitLanguage("Germany");
    EXPECT_EQ(Localization::KeyName("Space"), "Leertaste");
    EXPECT_EQ(Localization::KeyName("J"), "J");
    engine::KeyShortcut::setHintWording(Localization::KeyName);
    EXPECT_EQ(engine::KeyShortcut::hintName(engine::Key::Enter, engine::InputDevice::Keyboard), "Eingabe");
    EXPECT_EQ(engine::KeyShortcut::hintName(engine::Key::Escape, engine::InputDevice::Gamepad), "B");
    Localization::InitLanguage("France");
    // The hook is still the one set under Germany. It asks for the applied language at each call,
    // so changing the language is enough.
    EXPECT_EQ(engine::KeyShortcut::hintName(engine::Key::Escape, engine::InputDevice::Keyboard), "Échap");
    // Removed again so that later tests in the process get bare names; "Esc" appears although
    // France is still applied.
    engine::KeyShortcut::setHintWording({});
    EXPECT_EQ(engine::KeyShortcut::hintName(engine::Key::Escape, engine::InputDevice::Keyboard), "Esc");
}

}  // namespace
