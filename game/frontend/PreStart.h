#pragma once
// The only behaviour of the first scene: hands over to the main menu as soon as it starts.

#include "engine/core/Component.h"

class PreStart : public engine::Behaviour {
public:
    static constexpr const char* kMainMenuScene = "StartMenu";
    void start() override;
};
