/*
 * Registers the boot scene at the index kFirstScene, with a builder that creates a single object
 * and gives it a PreStart.
 */
#include "content/scenes/BootScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frontend/PreStart.h"
#include "game/levelctl/LevelController.h"

namespace content {

void registerBootScene(engine::Engine& engine) {
    engine.registerScene("Boot", LevelController::kFirstScene, [](engine::Scene&) { engine::GameObject::create("Boot")->addComponent<PreStart>(); });
}

}  // namespace content
