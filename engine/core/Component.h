#pragma once
// Components live on GameObjects. Behaviours are the components that game code writes: they
// receive the lifecycle hooks of the frame loop (see Engine.h for the order in which they run).

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Collider;
class Engine;
struct RoutineState;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }

    // A disabled component gets no start, update or physics-step calls; for engine components
    // (colliders, sources) "enabled" also means "takes part in the world".
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    // Engine-side hooks, for the engine's own components (colliders, renderers, sources...).
    // onEnable/onDisable follow isActiveAndEnabled(); onAwake runs once when the object first
    // becomes active (the creation step); onDestroyed runs once when the component goes (with
    // its object or the scene). Behaviour seals all four: a behaviour writes awake(), start(),
    // onDestroy() and the rest below, and overriding one of these by mistake does not compile.
    virtual void onAwake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroyed() {}
    // Called when the world transform of this component's object may have changed (its own
    // or an ancestor's transform was set, or it was re-parented) or its object's layer was
    // set, for components that asked for it with watchTransform(). The engine parts that
    // mirror objects (the render grid, the collision world) note here what moved instead of
    // checking every object each frame.
    virtual void onTransformChanged() {}
    void watchTransform() { watchesTransform_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    // Runs the creation step once, then onEnable if the component is live now.
    static void wake(Component* c);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // onEnable has run without a matching onDisable
    bool watchesTransform_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Lifecycle hooks, in the words of the game: the creation step runs once when the object
    // first becomes active (in a scene being loaded, all of them before any start step); the
    // start step once before the first frame update; then update() every frame and
    // fixedUpdate() every physics step; trigger events after the physics step that saw them;
    // onDestroy() when the object is destroyed or its scene unloaded.
    virtual void awake() {}
    virtual void start() {}
    // A behaviour that does not override update() or fixedUpdate() leaves the engine's list for
    // that hook after its first call, so it costs nothing per frame or per physics step.
    virtual void update();
    virtual void fixedUpdate();
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDestroy() {}

    // Starts a routine that belongs to this behaviour's object: its first step runs inside
    // this call; it stops when the object is switched off or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    bool hasStarted() const { return started_; }

    // Whether update() is visited each frame (it is by default). A behaviour whose update has
    // nothing to do for a while switches this off and costs nothing per frame until it switches
    // it on again; it then updates in its old place among the others (the order in which they
    // woke), within the same frame's walk when that walk has not passed its place yet.
    void setWantsUpdate(bool wants);
    bool wantsUpdate() const { return wantsUpdate_; }

protected:
    // Sealed: they run the engine's bookkeeping around awake() and onDestroy().
    void onAwake() final;
    void onEnable() final {}
    void onDisable() final {}
    void onDestroyed() final;

private:
    friend class Engine;
    bool started_ = false;
    size_t updateSlot_ = static_cast<size_t>(-1);  // in its list of frame updates
    size_t fixedSlot_ = static_cast<size_t>(-1);   // in its list of physics-step updates
    bool noUpdate_ = false;       // update() is the empty default
    bool noFixedUpdate_ = false;  // fixedUpdate() is the empty default
    bool wantsUpdate_ = true;     // see setWantsUpdate
    bool rejoining_ = false;      // waits in the engine's list of rejoining behaviours
    uint64_t wakeOrder_ = 0;      // place in the order of waking; the update lists follow it
    std::vector<RoutineState*> routines_;
};

}  // namespace engine
