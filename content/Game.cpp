#include "content/Game.h"

#include "content/cells/CellTemplates.h"
#include "content/enemy/EnemyContent.h"
#include "content/media/Sounds.h"
#include "content/player/PlayerContent.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/ui/Icons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/KeyShortcut.h"
#include "game/lang/Localization.h"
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
}

std::optional<std::string> start(engine::Engine& engine, const StartRequest& request) {
    if (request.character || request.level) Stats::StatsRead();
    if (request.character) {
        // The choice is stored as the character choice stores it: in the saved game.
        GD::IChangeChar = *request.character;
        Stats::StatsWrite();
    }
    if (request.level) {
        if (!engine.hasScene(LevelController::kLevelScene)) return std::string("no level scene is registered");
        // The main menu would have applied the saved language before any level; a start that
        // skips the menus does the same, so the level's labels have their texts.
        Localization::InitLanguage(GD::Language);
        // The level scene reads the level to play from the preference key "Level".
        engine::Preferences::shared().setInt(LevelGenerator::kLevelKey, *request.level);
        engine.loadSceneNow(LevelController::kLevelScene);
        return std::nullopt;
    }
    engine.loadSceneNow(LevelController::kFirstScene);
    return std::nullopt;
}

}  // namespace content
