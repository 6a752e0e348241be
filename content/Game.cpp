#include "content/Game.h"

#include "content/scenes/BootScene.h"
#include "engine/core/Engine.h"

namespace content {

void registerGame(engine::Engine& engine) {
    registerBootScene(engine);
}

std::optional<std::string> start(engine::Engine& engine, const StartRequest& request) {
    if (request.character) {
        return std::string("--char needs the saved game, which this build does not have yet");
    }
    if (request.level) {
        if (!engine.hasScene(2)) return std::string("this build has no level scene yet");
        engine.loadSceneNow(2);
        return std::nullopt;
    }
    engine.loadSceneNow(0);
    return std::nullopt;
}

}  // namespace content
