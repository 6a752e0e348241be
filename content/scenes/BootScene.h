#pragma once

namespace engine {
class Engine;
}

namespace content {

// The first scene (build index 0). It holds one object and hands over to the main menu once
// the game has one.
void registerBootScene(engine::Engine& engine);

}  // namespace content
