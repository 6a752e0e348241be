#include "content/scenes/BootScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frontend/PreStart.h"

namespace content {

void registerBootScene(engine::Engine& engine) {
    engine.registerScene("Boot", 0, [](engine::Scene&) { engine::GameObject::create("Boot")->addComponent<PreStart>(); });
}

}  // namespace content
