#pragma once

namespace engine {
class Engine;
}

namespace content {

// The level scene (LevelController::kLevelScene), which serves every level: the grid object with the
// character holder, the placed-bomb holder, the camera, the lights, the play screen, the level
// menu panel, the curtain, the title board, the background around the grid (LevelBackground.h)
// and the controller with both advert placements.
void registerLevelScene(engine::Engine& engine);

}  // namespace content
