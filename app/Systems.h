#pragma once
// The engine parts that take part in every frame, created and registered together so the
// window game, the headless driver and the tests run the same set in the same order. The
// render system starts on the null backend (nothing is gathered or drawn); the window game
// hands it the OpenGL backend.

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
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

    // Null: back to the null backend.
    void setRenderBackend(engine::RenderBackend* backend);
    engine::RenderSystem& render() { return render_; }
    engine::UiSystem& ui() { return ui_; }

private:
    engine::Engine& engine_;
    engine::InputSystem input_;
    engine::PhysicsSystem physics_;
    engine::UiSystem ui_;
    engine::AnimationSystem animation_;
    engine::NullRenderBackend nullRender_;
    engine::RenderSystem render_{&nullRender_};
    std::vector<engine::EngineSystem*> order_;
};

}  // namespace app
