/*
 * Registers the per-frame systems with the engine in a fixed order and removes them again on
 * destruction.
 */
#include "app/Systems.h"

namespace app {

EngineSystems::EngineSystems(engine::Engine& engine) : engine_(engine) {
    // Registration order is the order within each phase of the frame.
    order_ = {&input_, &physics_, &ui_, &animation_, &render_};
    for (auto* s : order_) engine_.addSystem(s);
}

EngineSystems::~EngineSystems() {
    for (auto* s : order_) engine_.removeSystem(s);
}

void EngineSystems::addFirst(engine::EngineSystem* system) {
    // The engine is given systems one after another, so going first means taking all out and
    // adding them again.
    for (auto* s : order_) engine_.removeSystem(s);
    order_.insert(order_.begin(), system);
    for (auto* s : order_) engine_.addSystem(s);
}

void EngineSystems::setRenderBackend(engine::RenderBackend* backend) {
    render_.setBackend(backend ? backend : &nullRender_);
}

}  // namespace app
