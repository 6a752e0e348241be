/*
 * Tracks whether components are awake and live, and passes behaviours' update wishes and routines
 * on to the Engine. setEnabled() and wake() share live_, so onEnable() does not run twice without
 * an onDisable() between. Each behaviour lists its own routine states, while the Engine resumes
 * and frees them.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->destroyed_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before waking only the flag changes; wake() reads it later and calls onEnable() then.
    if (!awoken_) return;
    if (on && isActiveAndEnabled() && !live_) {
        live_ = true;
        onEnable();
    } else if (!on && live_) {
        live_ = false;
        onDisable();
    }
}

void Component::wake(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->onAwake();
    }
    // Checked after onAwake(), which may itself have disabled the component or switched its object
    // off.
    if (c->isActiveAndEnabled() && !c->live_) {
        c->live_ = true;
        c->onEnable();
    }
}

Behaviour::~Behaviour() = default;

void Behaviour::onAwake() {
    // Registering first fixes the wake order, so behaviours woken from inside awake() come after
    // this one in the update lists.
    Engine::get().behaviourWoken(this);
    awake();
}

void Behaviour::update() { noUpdate_ = true; }

void Behaviour::setWantsUpdate(bool wants) {
    if (wants == wantsUpdate_) return;
    wantsUpdate_ = wants;
    Engine::get().wantsUpdateChanged(this);  // it ignores a behaviour not woken yet
}
void Behaviour::fixedUpdate() { noFixedUpdate_ = true; }

void Behaviour::onDestroyed() {
    stopAllRoutines();
    onDestroy();
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::log("startRoutine: the object is switched off: " +
                   (gameObject() ? gameObject()->name() : std::string("?")));
        return RoutineHandle();
    }
    return Engine::get().startRoutine(this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    for (RoutineState* s : routines_) {
        if (s->id == handle.id()) {
            Engine::get().cancelRoutine(s);
            // cancelRoutine() has erased s from routines_, so the loop must not go on.
            return;
        }
    }
}

void Behaviour::stopAllRoutines() {
    // cancelRoutine takes states out of routines_; walk a copy.
    auto copy = routines_;
    for (RoutineState* s : copy) Engine::get().cancelRoutine(s);
}

}  // namespace engine
