#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Clock comparisons allow for the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-7;
constexpr double kFixedStep = 0.02;

// A fault in the program's use of the engine, caught in every build: running on would use the
// wrong engine or none. Says so on the standard error and stops.
[[noreturn]] void misused(const char* what) {
    std::fprintf(stderr, "grubdelve: %s\n", what);
    std::fflush(stderr);
    std::abort();
}
}  // namespace

namespace detail {
void beginWait(RoutineState* state, WaitKind kind, double seconds, std::function<bool()> cond) {
    Engine::get().beginWait(state, kind, seconds, std::move(cond));
}
}  // namespace detail

Engine::Engine() {
    if (gCurrent) misused("an engine was made while another one runs: one engine at a time");
    gCurrent = this;
    scene_ = std::make_unique<Scene>("Untitled", -1);
}

Engine::~Engine() {
    unloadScene();
    gCurrent = nullptr;
}

Engine& Engine::get() {
    if (!gCurrent) misused("the engine was asked for, but no engine is running");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// --- systems ----------------------------------------------------------------------------

EngineSystem::~EngineSystem() {
    if (Engine::exists()) Engine::get().removeSystem(this);
}

void Engine::addSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// --- scenes -----------------------------------------------------------------------------

void Engine::registerScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& e : sceneTable_) {
        if (e.buildIndex == buildIndex || e.name == name) {
            e = SceneEntry{name, buildIndex, std::move(builder)};
            return;
        }
    }
    sceneTable_.push_back(SceneEntry{name, buildIndex, std::move(builder)});
}

const Engine::SceneEntry* Engine::findScene(int buildIndex) const {
    for (auto& e : sceneTable_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const Engine::SceneEntry* Engine::findScene(const std::string& name) const {
    for (auto& e : sceneTable_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool Engine::hasScene(int buildIndex) const { return findScene(buildIndex) != nullptr; }
bool Engine::hasScene(const std::string& name) const { return findScene(name) != nullptr; }

void Engine::loadScene(int buildIndex) {
    if (const SceneEntry* e = findScene(buildIndex)) {
        pendingScene_ = e;
    } else {
        Debug::log("loadScene: no scene with build index " + std::to_string(buildIndex));
    }
}

void Engine::loadScene(const std::string& name) {
    if (const SceneEntry* e = findScene(name)) {
        pendingScene_ = e;
    } else {
        Debug::log("loadScene: no scene named " + name);
    }
}

void Engine::loadSceneNow(int buildIndex) {
    const SceneEntry* e = findScene(buildIndex);
    if (!e) {
        Debug::log("loadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    unloadScene();
    buildScene(*e);
}

void Engine::loadSceneNow(const std::string& name) {
    const SceneEntry* e = findScene(name);
    if (!e) {
        Debug::log("loadScene: no scene named " + name);
        return;
    }
    unloadScene();
    buildScene(*e);
}

Scene* Engine::adoptRoot(std::unique_ptr<GameObject> o) {
    o->scene_ = scene_.get();
    scene_->roots_.push_back(std::move(o));
    return scene_.get();
}

void Engine::unloadScene() {
    for (EngineSystem* s : systems_) s->sceneUnloading();
    unloading_ = true;
    auto& roots = scene_->roots_;
    // Destruction steps may make, move or switch objects; the walk goes over a snapshot of the
    // top level and looks again for objects made meanwhile, until every one is gone.
    for (bool more = true; more;) {
        std::vector<Ref<GameObject>> top;
        for (auto& r : roots) top.emplace_back(r.get());
        more = false;
        for (auto& r : top) {
            if (GameObject* o = r.get(); o && !o->destroyed_) {
                destroyTree(o);
                more = true;
            }
        }
    }
    roots.clear();
    graveyard_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    startQueue_.clear();
    compactBehaviours();
    unloading_ = false;
}

void Engine::buildScene(const SceneEntry& entry) {
    scene_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    {
        ConstructionScope scope;
        entry.builder(*scene_);
    }
    std::vector<Ref<GameObject>> walk;
    for (auto& r : scene_->roots_) r->collectTree(walk);
    wakeAll(walk);
    if (sceneLoaded_) sceneLoaded_(*scene_);
}

// --- construction -----------------------------------------------------------------------

Engine::ConstructionScope::ConstructionScope() { ++Engine::get().constructing_; }
Engine::ConstructionScope::~ConstructionScope() { --Engine::get().constructing_; }

void Engine::wake(GameObject* root) {
    if (constructing_ > 0 || !root || root->destroyed_) return;
    std::vector<Ref<GameObject>> walk;
    root->collectTree(walk);
    wakeAll(walk);
}

// Creation steps may move, switch, destroy or make objects. The walk goes over handles taken
// before the first step, so each object of the built tree is visited where it stood then, even
// if a step has moved it since; objects made by a step woke when they were made.
void Engine::wakeAll(const std::vector<Ref<GameObject>>& walk) {
    for (auto& ref : walk) {
        GameObject* o = ref.get();
        if (!o || o->destroyed_) continue;
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            Component::wake(o->components_[i].get());
        }
    }
}

// --- objects ----------------------------------------------------------------------------

void Engine::destroy(GameObject* object, double delay) {
    if (!object || object->destroyed_) return;
    if (delay <= 0.0) {
        object->destroyPending_ = true;
        destroyQueue_.push_back(object);
    } else {
        delayed_.push_back({object, time() + delay});
    }
}

void Engine::onTagChanged(GameObject* o, const std::string& oldTag) {
    if (!oldTag.empty() && oldTag != "Untagged") {
        auto it = tagIndex_.find(oldTag);
        if (it != tagIndex_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), o), v.end());
        }
    }
    if (o->tag_ != "Untagged" && !o->tag_.empty()) tagIndex_[o->tag_].push_back(o);
}

void Engine::objectGone(GameObject* o) {
    if (o->tag_ != "Untagged" && !o->tag_.empty()) {
        auto it = tagIndex_.find(o->tag_);
        if (it != tagIndex_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), o), v.end());
        }
    }
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (o->activeInHierarchy_ && !o->destroyed_) return o;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (GameObject* o : it->second) {
        if (o->activeInHierarchy_ && !o->destroyed_) out.push_back(o);
    }
    return out;
}

GameObject* Engine::findByPath(const std::string& path) const { return scene_->find(path); }

void Engine::runDestroys() {
    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].object) {
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else if (delayed_[i].due <= time_ + kTimeEpsilon) {
            destroyQueue_.push_back(delayed_[i].object);
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destruction steps may ask for more destroys; they are carried out in the same frame.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            if (GameObject* o = ref.get()) destroyNow(o);
        }
    }
    graveyard_.clear();
}

void Engine::destroyNow(GameObject* o) {
    if (o->destroyed_) return;
    destroyTree(o);
    graveyard_.push_back(o->detach());  // freed with the whole subtree once the walk is over
}

// Runs the destruction of one object and its subtree: routines stop, components leave the
// world, behaviours get their destruction step, and every handle to them reads empty. Nothing
// is freed here. As ever, each object's steps come before its children's, and a child's whole
// subtree is gone before the next child's steps. Destruction steps may make, move or switch
// objects: the children are walked over handles taken once the parent's steps have run (so
// children those steps made are taken along), objects moved in meanwhile are looked for
// again, and an object of the tree that a step moved out of it still goes.
void Engine::destroyTree(GameObject* root) {
    std::vector<GameObject*> gone;
    destroySubtree(root, gone);
    // Those moved out from under a destroyed parent are taken out of their new place.
    for (GameObject* o : gone) {
        if (o != root && !(o->parent_ && o->parent_->destroyed_)) graveyard_.push_back(o->detach());
    }
}

void Engine::destroySubtree(GameObject* o, std::vector<GameObject*>& gone) {
    if (o->destroyed_) return;
    auto& comps = o->components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(comps[i].get())) b->stopAllRoutines();
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->awoken_) c->onDestroyed();
    }
    o->destroyed_ = true;
    objectGone(o);
    gone.push_back(o);
    for (bool more = true; more;) {
        std::vector<Ref<GameObject>> children;
        for (auto& ch : o->children_) {
            if (!ch->destroyed_) children.emplace_back(ch.get());
        }
        more = !children.empty();
        for (auto& ref : children) {
            if (GameObject* ch = ref.get()) destroySubtree(ch, gone);
        }
    }
    for (auto& c : comps) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviourGone(b);
        c->expire();
    }
    o->expire();
}

// --- behaviours -------------------------------------------------------------------------

namespace {
// Takes `b` out of one of the engine's behaviour lists (its entry reads null until the list is
// compacted).
void takeOut(std::vector<Behaviour*>& list, size_t& slot, Behaviour* b, size_t& nulled) {
    if (slot < list.size() && list[slot] == b) {
        list[slot] = nullptr;
        ++nulled;
    }
    slot = static_cast<size_t>(-1);
}

// Closes the gaps of a behaviour list, keeping its order; `slotOf` names the slot field. Only
// once the gaps are an eighth of the list: walks pass over gaps in order anyway, and closing a
// level's list of thousands of behaviours for the few of one blown cell, at the end of every
// frame in which a cell goes, would cost more than all the walks over its gaps.
template <class Slot>
void compact(std::vector<Behaviour*>& list, size_t& nulled, Slot slotOf) {
    constexpr size_t kGapShare = 8;
    if (nulled == 0 || nulled * kGapShare < list.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (Behaviour* b = list[r]) {
            slotOf(b) = w;
            list[w++] = b;
        }
    }
    list.resize(w);
    nulled = 0;
}
}  // namespace

void Engine::behaviourWoken(Behaviour* b) {
    b->wakeOrder_ = ++nextWakeOrder_;
    if (!b->noUpdate_ && b->wantsUpdate_) {
        b->updateSlot_ = updaters_.size();
        updaters_.push_back(b);
    }
    if (!b->noFixedUpdate_) {
        b->fixedSlot_ = fixedUpdaters_.size();
        fixedUpdaters_.push_back(b);
    }
    startQueue_.push_back(b);
}

void Engine::behaviourGone(Behaviour* b) {
    takeOut(updaters_, b->updateSlot_, b, updatersNulled_);
    takeOut(fixedUpdaters_, b->fixedSlot_, b, fixedUpdatersNulled_);
    if (b->rejoining_) {
        for (auto* list : {&rejoiners_, &walkAhead_}) {
            for (Behaviour*& r : *list) {
                if (r == b) r = nullptr;
            }
        }
        b->rejoining_ = false;
    }
}

void Engine::wantsUpdateChanged(Behaviour* b) {
    if (!b->awoken_ || !b->isAlive()) return;  // not woken, or gone
    if (!b->wantsUpdate_) {
        takeOut(updaters_, b->updateSlot_, b, updatersNulled_);
        return;  // an entry among the rejoiners stays, and is passed over while switched off
    }
    if (b->noUpdate_ || b->rejoining_) return;
    if (b->updateSlot_ < updaters_.size() && updaters_[b->updateSlot_] == b) return;
    b->rejoining_ = true;
    if (walking_ && b->wakeOrder_ > walkAt_ && b->wakeOrder_ <= walkLast_) {
        auto from = walkAhead_.begin() + static_cast<std::ptrdiff_t>(walkAheadNext_);
        walkAhead_.erase(std::remove(from, walkAhead_.end(), nullptr), walkAhead_.end());
        from = walkAhead_.begin() + static_cast<std::ptrdiff_t>(walkAheadNext_);
        auto at = std::upper_bound(from, walkAhead_.end(), b, [](const Behaviour* x, const Behaviour* y) {
            return x->wakeOrder_ < y->wakeOrder_;
        });
        walkAhead_.insert(at, b);
    } else {
        rejoiners_.push_back(b);
    }
}

void Engine::mergeRejoiners() {
    if (rejoiners_.empty()) return;
    std::vector<Behaviour*> add;
    for (Behaviour* b : rejoiners_) {
        if (!b) continue;
        b->rejoining_ = false;
        if (b->wantsUpdate_ && !b->noUpdate_) add.push_back(b);
    }
    rejoiners_.clear();
    if (add.empty()) return;
    std::sort(add.begin(), add.end(), [](const Behaviour* x, const Behaviour* y) { return x->wakeOrder_ < y->wakeOrder_; });
    std::vector<Behaviour*> merged;
    merged.reserve(updaters_.size() - updatersNulled_ + add.size());
    size_t j = 0;
    for (Behaviour* b : updaters_) {
        if (!b) continue;
        while (j < add.size() && add[j]->wakeOrder_ < b->wakeOrder_) merged.push_back(add[j++]);
        merged.push_back(b);
    }
    while (j < add.size()) merged.push_back(add[j++]);
    for (size_t k = 0; k < merged.size(); ++k) merged[k]->updateSlot_ = k;
    updaters_ = std::move(merged);
    updatersNulled_ = 0;
}

void Engine::compactBehaviours() {
    compact(updaters_, updatersNulled_, [](Behaviour* b) -> size_t& { return b->updateSlot_; });
    compact(fixedUpdaters_, fixedUpdatersNulled_, [](Behaviour* b) -> size_t& { return b->fixedSlot_; });
}

void Engine::runStarts() {
    // Index loop: start steps may wake more behaviours, which start in this same pass.
    bool kept = false;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            kept = true;
            continue;
        }
        b->started_ = true;
        b->start();
    }
    if (!kept) {
        startQueue_.clear();
        return;
    }
    std::vector<Ref<Behaviour>> rest;
    for (auto& r : startQueue_) {
        if (Behaviour* b = r.get(); b && !b->started_) rest.push_back(r);
    }
    startQueue_ = std::move(rest);
}

// Behaviour::isActiveAndEnabled, read in place: the update walks visit every cell of a level.
bool Engine::runs(const Behaviour* b) {
    const GameObject* o = b->gameObject_;
    return b->started_ && b->enabled_ && o && o->activeInHierarchy_ && !o->destroyed_;
}

void Engine::runUpdates() {
    mergeRejoiners();
    walking_ = true;
    walkLast_ = nextWakeOrder_;
    const size_t n = updaters_.size();
    size_t i = 0;
    for (;;) {
        // The next in order of waking from the list, or from those that rejoined ahead of the walk.
        while (i < n && !updaters_[i]) ++i;
        Behaviour* b = i < n ? updaters_[i] : nullptr;
        bool fromList = b != nullptr;
        if (walkAheadNext_ < walkAhead_.size()) {
            while (walkAheadNext_ < walkAhead_.size() && !walkAhead_[walkAheadNext_]) ++walkAheadNext_;
            Behaviour* a = walkAheadNext_ < walkAhead_.size() ? walkAhead_[walkAheadNext_] : nullptr;
            if (a && (!b || a->wakeOrder_ < b->wakeOrder_)) {
                b = a;  // the list's entry waits its turn
                ++walkAheadNext_;
                fromList = false;
            }
        }
        if (!b) break;
        if (fromList) ++i;
        walkAt_ = b->wakeOrder_;
        if (!b->wantsUpdate_ || !runs(b)) continue;
        b->update();
        if (b->noUpdate_) takeOut(updaters_, b->updateSlot_, b, updatersNulled_);
    }
    walking_ = false;
    // The rejoiners the walk met join the list in their places.
    for (Behaviour* a : walkAhead_) {
        if (a) rejoiners_.push_back(a);
    }
    walkAhead_.clear();
    walkAheadNext_ = 0;
    mergeRejoiners();
}

// --- physics ----------------------------------------------------------------------------

void Engine::runPhysicsStep() {
    inFixedStep_ = true;
    runStarts();
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = fixedUpdaters_[i];
        if (!b || !runs(b)) continue;
        b->fixedUpdate();
        if (b->noFixedUpdate_) takeOut(fixedUpdaters_, b->fixedSlot_, b, fixedUpdatersNulled_);
    }
    std::vector<TriggerEvent> events;
    for (EngineSystem* s : systems_) s->physicsStep(kFixedDeltaTime, events);
    deliverTriggers(events);
    ++steps_;
    resumeRoutines(true);
    inFixedStep_ = false;
}

void Engine::deliverTriggers(std::vector<TriggerEvent>& events) {
    auto deliver = [](Collider* self, Collider* other, bool enter) {
        GameObject* o = self->gameObject();
        if (!o || o->destroyed_ || !o->activeInHierarchy()) return;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
            if (!b || !b->awoken_) continue;
            if (enter) {
                b->onTriggerEnter(*other);
            } else {
                b->onTriggerExit(*other);
            }
        }
    };
    for (auto& ev : events) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!a || !b) continue;
        deliver(a, b, ev.enter);
        a = ev.a.get();
        b = ev.b.get();
        if (a && b) deliver(b, a, ev.enter);
    }
}

// --- routines ---------------------------------------------------------------------------

RoutineHandle Engine::startRoutine(Behaviour* owner, Routine routine) {
    auto h = routine.release();
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->id = nextRoutineId_++;
    s->handle = h;
    s->owner = owner;
    h.promise().state = s;
    routines_.push_back(std::move(state));
    owner->routines_.push_back(s);
    RoutineHandle handle(s->id);
    resume(s);
    return handle;
}

void Engine::beginWait(RoutineState* s, WaitKind kind, double seconds, std::function<bool()> cond) {
    if (!s) return;
    s->wait = kind;
    s->sinceFrame = frame_;
    s->sinceStep = steps_;
    s->condition = std::move(cond);
    if (kind == WaitKind::GameSeconds) {
        s->deadline = time() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        s->deadline = realTime_ + seconds;
    }
}

void Engine::detachFromOwner(RoutineState* s) {
    if (!s->owner) return;
    auto& v = s->owner->routines_;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
    s->owner = nullptr;
}

void Engine::finishRoutine(RoutineState* s) {
    s->finished = true;
    detachFromOwner(s);
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
    s->condition = nullptr;
}

void Engine::cancelRoutine(RoutineState* s) {
    if (s->finished) return;
    s->cancelled = true;
    detachFromOwner(s);
    // A routine that is running right now is taken apart when it next suspends.
    if (!s->running) finishRoutine(s);
}

void Engine::resume(RoutineState* s) {
    if (s->finished || s->cancelled || s->running) return;
    s->wait = WaitKind::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->cancelled || s->error) {
        std::exception_ptr err = s->error;
        finishRoutine(s);
        if (err) std::rethrow_exception(err);
    }
}

void Engine::resumeRoutines(bool fixedStep) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->cancelled || s->running) continue;
        bool due = false;
        if (fixedStep) {
            due = s->wait == WaitKind::FixedStep && s->sinceStep < steps_;
        } else if (s->sinceFrame < frame_) {
            switch (s->wait) {
                case WaitKind::Frame: due = true; break;
                case WaitKind::GameSeconds: due = time_ + kTimeEpsilon >= s->deadline; break;
                case WaitKind::RealSeconds: due = realTime_ + kTimeEpsilon >= s->deadline; break;
                case WaitKind::Until: due = !s->condition || s->condition(); break;
                default: break;
            }
        }
        if (due) resume(s);
    }
}

void Engine::collectRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineState>& s) { return s->finished; }),
                    routines_.end());
}

// --- the frame --------------------------------------------------------------------------

void Engine::restartGameClock() {
    time_ = 0.0;
    fixedTime_ = 0.0;
    fixedSteps_ = 0;
    delta_ = 0.f;
    timeScale_ = 1.f;
}

double Engine::boundedFrame(double realDelta) {
    // Written so that NaN goes to 0 as well: every comparison with it is false.
    if (!(realDelta > 0.0)) return 0.0;
    return std::min(realDelta, kMaxRealFrame);
}

void Engine::runFrame(double realDelta) {
    realDelta = boundedFrame(realDelta);
    ++frame_;
    unscaledDelta_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    double gameDelta = std::min(realDelta, static_cast<double>(kMaxFrameDelta)) * timeScale_;
    delta_ = static_cast<float>(gameDelta);
    time_ += gameDelta;

    runStarts();                                                           // 1
    while (fixedTime_ + kFixedStep <= time_ + kTimeEpsilon) {              // 2
        fixedTime_ = static_cast<double>(++fixedSteps_) * kFixedStep;
        runPhysicsStep();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->inputPhase();      // 3
    runStarts();                                                           // 4
    runUpdates();
    resumeRoutines(false);                                                 // 5
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animationPhase(delta_);  // 6
    runDestroys();                                                         // 7
    if (const SceneEntry* next = pendingScene_) {                          // 8
        pendingScene_ = nullptr;
        unloadScene();
        buildScene(*next);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->renderPhase();     // 9
    collectRoutines();
    compactBehaviours();
}

}  // namespace engine
