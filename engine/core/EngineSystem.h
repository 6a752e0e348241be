#pragma once
// The engine parts that take part in the frame (input, physics, UI, animation, render): each is
// an EngineSystem that the engine calls at its places in the frame (see Engine.h), and each
// owns what it works on: the collision world, the live sets of its components (LiveSet.h), its
// clocks and state. A run that makes its systems anew starts from nothing; no such state
// outlives them.
//
// Components find their system through CurrentSystem: the system of that kind made last, while
// it is there. A component switched on while there is none stays out of every system.

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;

// One trigger contact beginning (enter) or ending (exit) between two colliders.
struct TriggerEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter = true;
};

class EngineSystem {
public:
    // A system that goes away takes itself out of the running engine's frame.
    virtual ~EngineSystem();
    // The collision step of one physics step of `dt` game seconds. Trigger contacts that
    // began or ended are appended to `events`.
    virtual void physicsStep(float /*dt*/, std::vector<TriggerEvent>& /*events*/) {}
    virtual void inputPhase() {}
    virtual void animationPhase(float /*dt*/) {}
    virtual void renderPhase() {}
    // The current scene's objects are about to be destroyed for a scene change.
    virtual void sceneUnloading() {}
};

// Gives the system class S a current(): the S made last, null once it is gone (or before the
// first). S derives from CurrentSystem<S>.
template <class S>
class CurrentSystem {
public:
    static S* current() { return static_cast<S*>(current_); }

protected:
    // The base is kept, not an S: while an S is being made or taken down it is not yet (or no
    // longer) an S, and a cast to S then would be undefined. current() casts a whole S.
    CurrentSystem() { current_ = this; }
    ~CurrentSystem() {
        if (current_ == this) current_ = nullptr;
    }
    CurrentSystem(const CurrentSystem&) = delete;
    CurrentSystem& operator=(const CurrentSystem&) = delete;

private:
    static inline CurrentSystem* current_ = nullptr;
};

}  // namespace engine
