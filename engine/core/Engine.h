#pragma once
// The engine: objects, scenes, clocks, routines and the frame loop.
//
// THE FRAME, in order (Engine::runFrame is the only place that runs it):
//
//   0. Clocks: real time advances by the frame's real length, taken as at most kMaxRealFrame
//      (a stall, a suspended machine or a damaged recording counts as that long; a length that
//      is not a number of 0 or more counts as 0); game time by that length (capped at
//      kMaxFrameDelta) times the time scale.
//   1. Start steps of behaviours that have not started, in the order they were created
//      (woken). Behaviours woken during this phase start in the same phase, after the others.
//   2. Due physics steps, one per fixedDeltaTime of game time that has passed (none at time
//      scale 0). Each step: start steps still due (as in 1); physics-step updates
//      (Behaviour::fixedUpdate); the collision step of every EngineSystem; trigger enter and
//      exit events, each delivered to the behaviours of both objects; then the routines that
//      were waiting for a physics step.
//   3. Input events and UI pointer dispatch (EngineSystem::inputPhase). A key that presses a
//      button (KeyShortcut) is not delivered here: the shortcut is a behaviour and clicks its
//      button from its frame update in phase 4, so such a click lands in the update phase.
//   4. Start steps still due (objects made by physics or input), then frame updates
//      (Behaviour::update) of every started, enabled behaviour on an active object. (A
//      behaviour that does not override update() or fixedUpdate() is not visited for it.)
//   5. Routines waiting for a frame, for seconds (game or real) or for a condition.
//   6. Animation and effects (EngineSystem::animationPhase).
//   7. Deferred destroys: delayed ones whose time has come, then those asked for this frame.
//   8. A requested scene change: every object of the old scene is destroyed (destruction
//      steps run), the new scene is built, and the creation steps of all its active objects
//      run before any start step (those come in the next frame's phase 1).
//   9. Render (EngineSystem::renderPhase).
//
// A behaviour's start step always comes before its first physics-step update and its first
// frame update. Objects made or first switched on while the scene runs get their creation
// step at that moment (at the end of instantiate() for a template's whole tree).
//
// WHAT A BEHAVIOUR MAY DO IN EACH STEP
//
// In every step (creation, start, frame and physics-step update, trigger events, routines,
// destruction) a behaviour may make objects, instantiate templates, switch objects on and off,
// move objects to another parent, add components and ask for destroys. The engine walks its
// trees over snapshots of handles taken before the first step, and its lists of behaviours,
// routines and components by index (during a frame entries are only added to them, never
// taken out), so such changes never make it skip or repeat an object:
//   - creation steps (scene load, instantiate(), switching a tree on): every object of the
//     tree as it stood when the walk began gets its creation step once, even one a step has
//     moved elsewhere; objects made during the walk get theirs when they are made (before
//     their parent's, if the parent has not woken yet); an object a step switched off waits
//     until it is switched on again.
//   - destroy() never frees at once: the object and its children stay usable (and still get
//     the steps due to them) until phase 7 of the frame. There every object that was in the
//     tree gets its destruction step, including objects a destruction step moved out of the
//     tree or made inside it; memory is freed once all destruction steps of the frame have run.
//   - start steps and updates: behaviours woken during a start phase start in it; behaviours
//     woken during the updates get their start step before their first update.
// What no step may do: call loadSceneNow() (use loadScene(), which waits for phase 8), or keep
// a raw pointer to an object or component past the current frame (keep a Ref).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Component;
class Behaviour;

class Engine {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // 50 physics steps per second of game time
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
    // The longest real frame the clocks take, and so the longest unscaled delta handed on.
    static constexpr double kMaxRealFrame = 1.0;
    // A frame's real length as the clocks take it: 0 for a negative length or one that is not
    // a number, at most kMaxRealFrame.
    static double boundedFrame(double realDelta);

    // One engine runs at a time: making a second while one runs stops the program with a
    // message, in every build.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running. Asked for while none runs, it stops the program with a
    // message (in every build); exists() says whether one runs.
    static Engine& get();
    static bool exists();

    // --- systems ------------------------------------------------------------------------
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    // --- scenes -------------------------------------------------------------------------
    void registerScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const;
    bool hasScene(const std::string& name) const;
    // Asks for a scene change at the end of the current frame. The last request wins.
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    // Replaces the current scene at once; for start-up and tests, never from inside a frame.
    void loadSceneNow(int buildIndex);
    void loadSceneNow(const std::string& name);
    Scene& activeScene() { return *scene_; }
    // Called after each scene has been built and woken.
    void setSceneLoadedListener(std::function<void(Scene&)> listener) {
        sceneLoaded_ = std::move(listener);
    }

    // --- the frame ----------------------------------------------------------------------
    void runFrame(double realDelta);

    // --- clocks -------------------------------------------------------------------------
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : delta_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double realtime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    uint64_t frameCount() const { return frame_; }
    // Game time starts again from 0 at scale 1, with no physics step due, as at the start of a
    // run: for a scene that must play as it would in a fresh run (a level whose recording is
    // replayed from such a start). Only between frames or in a scene's builder; every wait on
    // game time of the old scene is gone by then.
    void restartGameClock();
    uint64_t physicsStepCount() const { return steps_; }
    bool inFixedStep() const { return inFixedStep_; }
    // True while the objects of a scene are being destroyed for a scene change (or at
    // shutdown): destruction steps can tell a scene's teardown from play.
    bool unloadingScene() const { return unloading_; }

    // --- objects ------------------------------------------------------------------------
    // Destroys the object (with its children) at the end of this frame, or at the first frame
    // end at least `delay` game seconds from now.
    void destroy(GameObject* object, double delay = 0.0);
    // The first active object with that tag, in creation order; null if none.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // An object by path from the top level: "Canvas/PlayButtoms/Pause" (inactive ones too).
    GameObject* findByPath(const std::string& path) const;

    // While a ConstructionScope is open, new or switched-on objects do not run their creation
    // steps; wake() runs them afterwards for a built tree. Templates and scene builders run
    // inside one.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
    };
    bool constructing() const { return constructing_ > 0; }
    void wake(GameObject* root);

private:
    // The object model's own calls into the engine; game code goes through GameObject,
    // Behaviour and the routine awaiters instead.
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend void detail::beginWait(RoutineState*, WaitKind, double, std::function<bool()>);
    void onTagChanged(GameObject* o, const std::string& oldTag);
    void objectGone(GameObject* o);
    void behaviourWoken(Behaviour* b);
    void behaviourGone(Behaviour* b);
    void wantsUpdateChanged(Behaviour* b);
    void mergeRejoiners();
    RoutineHandle startRoutine(Behaviour* owner, Routine routine);
    void cancelRoutine(RoutineState* state);
    void beginWait(RoutineState* s, WaitKind kind, double seconds, std::function<bool()> cond);
    Scene* adoptRoot(std::unique_ptr<GameObject> o);

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct Delayed {
        Ref<GameObject> object;
        double due;
    };

    void runStarts();
    void runPhysicsStep();
    void deliverTriggers(std::vector<TriggerEvent>& events);
    void runUpdates();
    static bool runs(const Behaviour* b);
    void resumeRoutines(bool fixedStep);
    void resume(RoutineState* s);
    static void detachFromOwner(RoutineState* s);
    static void finishRoutine(RoutineState* s);
    void collectRoutines();
    void runDestroys();
    void destroyNow(GameObject* o);
    void destroyTree(GameObject* root);
    void destroySubtree(GameObject* o, std::vector<GameObject*>& gone);
    void wakeAll(const std::vector<Ref<GameObject>>& walk);
    void unloadScene();
    void buildScene(const SceneEntry& entry);
    const SceneEntry* findScene(int buildIndex) const;
    const SceneEntry* findScene(const std::string& name) const;
    void compactBehaviours();

    std::vector<EngineSystem*> systems_;
    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> scene_;
    const SceneEntry* pendingScene_ = nullptr;
    std::function<void(Scene&)> sceneLoaded_;

    double realTime_ = 0.0;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    float delta_ = 0.f;
    float unscaledDelta_ = 0.f;
    float timeScale_ = 1.f;
    uint64_t frame_ = 0;
    uint64_t steps_ = 0;       // physics steps completed
    uint64_t fixedSteps_ = 0;  // physics steps begun; fixed time is this times the step
    bool inFixedStep_ = false;
    bool unloading_ = false;
    int constructing_ = 0;

    // The woken behaviours whose frame or physics-step update is not the empty default (as far
    // as known: a behaviour leaves its list the first time the default runs), in the order they
    // woke.
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> fixedUpdaters_;
    size_t updatersNulled_ = 0;
    size_t fixedUpdatersNulled_ = 0;
    uint64_t nextWakeOrder_ = 0;
    // Behaviours that switched their frame update back on, merged into updaters_ in their places
    // before the next walk. Those that switch on during a walk that has not reached their place
    // wait in walkAhead_ (sorted by place) and are visited by that same walk.
    std::vector<Behaviour*> rejoiners_;
    std::vector<Behaviour*> walkAhead_;
    size_t walkAheadNext_ = 0;
    bool walking_ = false;
    uint64_t walkAt_ = 0;    // place of the behaviour the walk is at
    uint64_t walkLast_ = 0;  // the last place the walk visits (later ones woke during it)
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed trees, freed after the walk
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
};

// Shorthands for game code.
inline void destroy(GameObject* object, double delay = 0.0) { Engine::get().destroy(object, delay); }
inline GameObject* findWithTag(const std::string& tag) { return Engine::get().findWithTag(tag); }
inline void loadScene(int buildIndex) { Engine::get().loadScene(buildIndex); }
inline void loadScene(const std::string& name) { Engine::get().loadScene(name); }

}  // namespace engine
