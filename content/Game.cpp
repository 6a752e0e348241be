#include "content/Game.h"

#include "content/cells/CellTemplates.h"
#include "content/enemy/EnemyContent.h"
#include "content/media/Sounds.h"
#include "content/player/PlayerContent.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/EditorScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/ui/Icons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/KeyShortcut.h"
#include "game/editor/EditorSession.h"
#include "game/lang/Localization.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace content {

void registerGame(engine::Engine& engine) {
    registerSounds();
    registerIcons();
    registerCellTemplates();
    registerPlayerTemplates();
    registerEnemyTemplates();
    registerBootScene(engine);
    registerMainMenuScene(engine);
    registerLevelScene(engine);
    // The key hints name their keys in the player's language.
    engine::KeyShortcut::setHintWording(Localization::KeyName);
    registerEditorScene(engine);
}

std::optional<std::string> start(engine::Engine& engine, const StartRequest& request) {
    const bool skipsMenus = request.level || request.playText || !request.edit.empty();
    if (request.character || skipsMenus) Stats::StatsRead();
    if (request.character) {
        // The choice is stored as the character choice stores it: in the saved game.
        GD::IChangeChar = *request.character;
        Stats::StatsWrite();
    }
    // The main menu would have applied the saved language before any other scene; a start that
    // skips the menus does the same, so the labels have their texts.
    if (skipsMenus) Localization::InitLanguage(GD::Language);
    if (!request.edit.empty()) {
        EditorSession::OpenFile(request.edit, request.editShownAs);
        engine.loadSceneNow(LevelController::kEditorScene);
        return std::nullopt;
    }
    if (request.playText) {
        PlayedLevel::Play(PlayedLevel::Kind::Proof, request.playText, request.playName, request.playWinter, request.seed,
                          LevelController::kMainMenuScene);
        engine.loadSceneNow(LevelController::kLevelScene);
        return std::nullopt;
    }
    PlayedLevel::Clear();
    if (request.level) {
        if (!engine.hasScene(LevelController::kLevelScene)) return std::string("no level scene is registered");
        // The level scene reads the level to play from the preference key "Level".
        engine::Preferences::shared().setInt(LevelGenerator::kLevelKey, *request.level);
        engine.loadSceneNow(LevelController::kLevelScene);
        return std::nullopt;
    }
    engine.loadSceneNow(LevelController::kFirstScene);
    return std::nullopt;
}

}  // namespace content
