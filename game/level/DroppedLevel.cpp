/*
 * Plays the last dropped file: its bytes go to PlayedLevel first and the level scene is loaded
 * after, because that scene takes its text from PlayedLevel.
 */
#include "game/level/DroppedLevel.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/AssetFiles.h"
#include "game/level/LevelFile.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"
#include "game/scenery/SceneryMaterials.h"

void DroppedLevel::update() {
    const auto& dropped = engine::Input::droppedFiles();
    if (dropped.empty()) return;
    // Several files at once: the last one dropped is played.
    const std::string& path = dropped.back();
    std::string why;
    std::optional<std::string> bytes = engine::AssetFiles::source().read(path, kMaxLevelBytes + 1, &why);
    const std::string name = std::filesystem::path(path).stem().string();
    // A failed read is passed on too: bytes is then empty and why carries the reason to the level
    // scene.
    PlayedLevel::Play(PlayedLevel::Kind::Dropped, std::move(bytes), name, IsWinter(), engine::Random::next(), returnScene, why);
    engine::loadScene(LevelController::kLevelScene);
}
