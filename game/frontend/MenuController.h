#pragma once
// The main menu, on the menu's root object ("MainMenu" of the scene "StartMenu").
//
// On arrival the opening routine Load reads the save file, offers the unlocked levels,
// publishes the objects that the language tables relabel, applies the saved language (or, on a
// first run, the Russian texts with the language chooser open), shows the chosen character,
// opens the curtain with the door sound and starts the menu music. Only then may a level be
// started: StartGame stores the level under the preference key "Level", closes the curtain and
// loads the level scene. The menu opens and closes the language chooser, the character choice
// and the settings panel. The back key (Escape) closes the open panel on top, and with none open
// quits the application.
//
// The class-level object fields keep pointing at the objects of the last loaded main menu and
// read as empty once that scene is gone.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/levelctl/LevelController.h"

class MenuController : public engine::Behaviour {
public:
    static constexpr double kOpenPause = 0.1;       // game seconds after reading, and after labelling
    static constexpr double kCurtainSeconds = 0.8;  // the curtain's opening or closing
    static constexpr float kDoorsVolume = 0.8f;
    static constexpr int kDoorsPriority = 128;
    static constexpr float kMusicVolume = 0.8f;
    static constexpr const char* kMenuMusic = "MenuMusic";
    static constexpr const char* kFirstRunLanguage = "Russia";
    // The rate button shows from this many open levels on (while not yet used).
    static constexpr int32_t kReviewAfterLevels = 3;
    static constexpr const char* kLevelScene = LevelController::kLevelSceneName;

    static engine::Ref<engine::GameObject> bLocalization;  // "Language", one flag child per language
    static engine::Ref<engine::GameObject> bQuckStart;     // "QuckStart"; first child: its label
    static engine::Ref<engine::GameObject> bReviev;        // "Reviev"; first child: its label
    static engine::Ref<engine::GameObject> HeaderMiner;          // "CharChange/HeaderMiner"
    static engine::Ref<engine::GameObject> HeaderMilitaryMiner;  // "CharChange/HeaderMilitaryMiner"
    static engine::Ref<engine::GameObject> HeaderMouseMiner;     // "CharChange/HeaderMinerMouse"

    // False until the menu has finished opening; false again once a level is being loaded.
    bool canckick = false;

    void start() override;
    void update() override;

    // The opening routine (see above); runs across about a second of game time.
    engine::Routine Load();
    // Shows the children of "Fon" (the level buttons, in level order) up to GD.OpenLevels.
    void InitLevels();
    // Starts level `level` (0: the highest open level) once the menu has opened.
    void StartGame(int32_t level);
    // Closes the curtain with the door sound, then loads the scene `scene` (the level scene).
    engine::Routine LoadLevel(const char* scene = kLevelScene);
    // Opens the level workshop once the menu has opened, through the curtain as a level is: on
    // its list of levels, or on the level still open there.
    void OpenWorkshop();
    // Opens (true) or closes the language chooser; the language button shows while it is closed.
    void LocalTable(bool status);
    // Applies and saves the language named `lan`, then closes the chooser.
    void ChangeLan(std::string lan);
    // Opens (true) or closes the settings panel; the settings and quick-start buttons show while
    // it is closed.
    void SettingsTable(bool status);
    // Opens (true) or closes the character choice; the character models and the quick-start
    // button show while it is closed.
    void CharChange(bool status);
    // The panels of the menu, which the back key closes: the language chooser, the character
    // choice and the settings panel.
    static constexpr const char* kPanels[] = {"LanChanger", "CharChange", "Settings"};
    // Closes the open panel that lies on top, as its close button would; false with none open.
    bool CloseTopPanel();

    // The object tagged "MainCamera" that the menu found when it opened.
    static engine::GameObject* camera() { return myCamera.get(); }

private:
    // Labels of the menu that the language tables leave alone (the character choice's and the
    // settings panel's), set again after a language change.
    void RelabelPanels();

    static engine::Ref<engine::GameObject> myCamera;
};
