#pragma once

namespace engine {
class Engine;
}

namespace content {

// The first scene (build index 0). Its one object's PreStart hands over to the main menu as
// soon as it starts.
void registerBootScene(engine::Engine& engine);

}  // namespace content
