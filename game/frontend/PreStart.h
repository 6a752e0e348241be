#pragma once
// The only behaviour of the first scene: hands over to the main menu as soon as it starts.

#include "engine/core/Component.h"
#include "game/levelctl/LevelController.h"

class PreStart : public engine::Behaviour {
public:
    static constexpr const char* kMainMenuScene = LevelController::kMainMenuSceneName;
    void start() override;
};
