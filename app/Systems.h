#pragma once
// The engine parts that take part in every frame, created and registered together so the
// window game, the headless driver and the tests run the same set in the same order.

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {

class EngineSystems {
public:
    explicit EngineSystems(engine::Engine& engine);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // Puts `system` first in the frame's system order (before input), e.g. a script feeder.
    void addFirst(engine::EngineSystem* system);

private:
    engine::Engine& engine_;
    engine::InputSystem input_;
    engine::PhysicsSystem physics_;
    engine::UiSystem ui_;
    engine::AnimationSystem animation_;
    std::vector<engine::EngineSystem*> order_;
};

}  // namespace app
