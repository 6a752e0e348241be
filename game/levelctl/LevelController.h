#pragma once
// The controller of one level: binds the play screen's labels and the scene's lights when the
// level starts, dims the light with the player's depth, keeps the bomb button up to date,
// counts collected gold to the win, and runs the in-level menus (pause, win, loss, revive,
// replay, next level, exit) with the scene changes that follow them.
//
// A level played from the workshop (PlayedLevel) shows its name instead of a number, opens no
// level when it is won and offers no next one, and its exit leads back where it was started
// from; a test play's does so at once, without the full-screen advert's turn.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Light;
class Text;
}  // namespace engine

class LevelController : public engine::Behaviour {
public:
    enum class MenuState : int32_t {
        Pause = 0,
        Exit = 1,
        Resume = 2,
        Raise = 3,
        Regame = 4,
        NextLevel = 5,
        Win = 6,
        Lose = 7,
    };

    static constexpr double kMenuAnimation = 0.6;  // seconds a menu or the curtain takes
    static constexpr double kWinDelay = 0.1;
    static constexpr double kReviveSettle = 0.3;
    static constexpr int32_t kAdvertEvery = 3;  // scene changes between full-screen adverts
    // The scenes by build index and name: the first scene, the main menu, and the level scene
    // that serves every level. Content registers them under these; the game loads them by index.
    static constexpr int32_t kFirstScene = 0;
    static constexpr int32_t kMainMenuScene = 1;
    static constexpr int32_t kLevelScene = 2;
    static constexpr int32_t kEditorScene = 3;  // the level workshop
    static constexpr const char* kMainMenuSceneName = "StartMenu";
    static constexpr const char* kLevelSceneName = "LevelS";
    static constexpr const char* kEditorSceneName = "Editor";
    // The play screen's objects it reads, below the object tagged "Canvas".
    static constexpr const char* kPlayScreenChild = "PlayButtoms";
    static constexpr const char* kGoldChild = "Gold";  // holds the gold count label
    static constexpr const char* kGoldLabelChild = "NeedGold";
    static constexpr const char* kBombButtonChild = "BombButton";
    static constexpr const char* kSwitchWeaponChild = "SwitchWeapon";  // on the bomb button
    static constexpr const char* kContextMenuChild = "ContextMenu";
    static constexpr const char* kLegendBombChild = "KeyLegend/Bomb";  // the key legend's bomb entry
    static constexpr int32_t kDeepRow = 3;  // below this row the spot light comes on
    // What the MilitaryMiner carries into every level.
    static constexpr int32_t kMilitaryBombs = 2;
    static constexpr int32_t kMilitaryDynamite = 1;
    static constexpr float kLightFollow = 0.1f;

    void start() override;
    void fixedUpdate() override;

    static void HowLight();
    void TakeGold();
    static void InitBombCount();
    // A bomb was refused: the bomb button and the key legend's bomb entry flash (those of the
    // play screen's kBombButtonChild and kLegendBombChild that carry an engine::Flash).
    static void FlashBomb();

    void MenuButtom(int32_t butt);
    engine::Routine MenusBut(MenuState button);
    // The loss menu's hint button (LevelHints.h): asks the hint service, and on an answer
    // starts the level again with the hint's moves on the play screen.
    void AskHint();
    void ChekAdAndLoadLevel(int32_t level);
    // Leaving the level for the scene `level`: a test play goes straight back to the workshop,
    // every other level through ChekAdAndLoadLevel.
    void LeaveFor(int32_t level);

    // Class-level: kept across scene loads, rebound at every level start.
    static engine::Ref<engine::Text> labelGoldNeed;
    static engine::Ref<engine::Text> labelBombCount;
    static engine::Ref<engine::GameObject> Bombs;
    static int32_t GoldNeed;
    static int32_t numThisLevel;
    static const float MaxLight;
    static engine::Ref<engine::Light> DirLight;
    static engine::Ref<engine::GameObject> player;
    static engine::Ref<engine::GameObject> myCamera;
    static engine::Ref<engine::Light> MySpot;
    static engine::Ref<LevelController> _LevelController;

    bool canclick = true;
    int32_t MaxLevels = 30;
    // The frame in which MenuButtom last started a routine. That routine closes `canclick` only
    // at its first step, one frame later; until then the press itself keeps the gate shut, so
    // a second finger or a double click in the same or the next frame starts nothing.
    uint64_t pressFrame = 0;
    bool pressTaken = false;
    // A scene change has been asked for: the level is being left, and a later ask (another
    // curtain button pressed while the curtain closes) changes nothing.
    bool sceneChangeAsked = false;
    engine::Ref<engine::GameObject> MenuButtoms, MenuHeader, ExitButtom, ResumeButtom, RaiseButtom,
        RegameButtom, NextLevelButtom;
    engine::Ref<engine::GameObject> HintButtom;  // shown in the loss menu after two losses
    engine::Ref<engine::GameObject> PlayButtoms;
    engine::Ref<engine::GameObject> Zastavka;
    engine::Ref<engine::GameObject> BillBoard;

private:
    engine::Routine HintSearch();
};
