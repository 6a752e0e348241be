#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

using engine::Engine;
using engine::GameObject;
using testing_support::events;
using testing_support::Recorder;

namespace {

struct FakeCollider : engine::Collider {
    bool isTrigger() const override { return true; }
};

// Stands in for physics, input, animation and render, writing where the frame calls it.
struct FakeSystems : engine::EngineSystem {
    engine::Ref<engine::Collider> a, b;
    bool fireEnter = false;
    void physicsStep(float, std::vector<engine::TriggerEvent>& out) override {
        events().push_back("collision");
        if (fireEnter) {
            out.push_back({a, b, true});
            fireEnter = false;
        }
    }
    void inputPhase() override { events().push_back("input"); }
    void animationPhase(float) override { events().push_back("animation"); }
    void renderPhase() override { events().push_back("render"); }
};

struct Phases : Recorder {
    using Recorder::Recorder;
    engine::Routine frames() {
        for (;;) {
            co_await engine::NextFrame();
            note("routine");
        }
    }
    engine::Routine steps() {
        for (;;) {
            co_await engine::WaitForFixedUpdate();
            note("after-step");
        }
    }
    void start() override {
        Recorder::start();
        startRoutine(frames());
        startRoutine(steps());
    }
    void onDestroy() override { note("destroy"); }
};

TEST(FrameOrder, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    events().clear();
    Engine engine;
    FakeSystems systems;
    engine.addSystem(&systems);
    engine.registerScene("Next", 1, [](engine::Scene&) { events().push_back("next-scene-built"); });

    auto* obj = GameObject::create("O");
    auto* r = obj->addComponent<Phases>();
    r->logUpdates = true;
    auto* other = GameObject::create("T");
    systems.a = obj->addComponent<FakeCollider>();
    systems.b = other->addComponent<FakeCollider>();
    engine.runFrame(0.02);  // first frame: start, one physics step
    events().clear();

    systems.fireEnter = true;
    engine::destroy(other);
    engine.loadScene(1);
    engine.runFrame(0.02);
    std::vector<std::string> expected{
        "O.fixed",       // 2. physics-step updates,
        "collision",     //    the collision step,
        "O.enter:T",     //    trigger events,
        "O.after-step",  //    routines waiting for the step;
        "input",         // 3. input;
        "O.update",      // 4. frame updates;
        "O.routine",     // 5. routines;
        "animation",     // 6. animation and effects;
        "O.destroy",     // 7. deferred destroys, then 8. the scene change
        "next-scene-built",
        "render",        // 9. render
    };
    EXPECT_EQ(events(), expected);
    engine.removeSystem(&systems);
}

TEST(FrameOrder, PhysicsStepsPerFrameFollowGameTime) {
    struct Case {
        double frameTime;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0 / 60, 60, 50},   // 60 fps: five steps every six frames
        {1.0 / 50, 50, 50},   // one step a frame
        {1.0 / 30, 30, 50},   // alternately one and two
        {1.0 / 120, 120, 50}, // most frames have none
        {0.25, 4, 50},        // a slow frame catches up with several steps
    };
    for (const Case& c : cases) {
        Engine engine;
        for (int i = 0; i < c.frames; ++i) engine.runFrame(c.frameTime);
        EXPECT_EQ(engine.physicsStepCount(), static_cast<uint64_t>(c.expectedSteps))
            << "frame time " << c.frameTime;
    }
    Engine engine;
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.physicsStepCount(), 0u) << "16.7 ms is less than one step";
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.physicsStepCount(), 1u);
}

TEST(FrameOrder, AGameClockStartedAgainStepsAsAFreshRunDoes) {
    // Steps fall in the frames of an engine whose game clock started again exactly as in a new
    // engine's, whatever time and time scale had gone before.
    const double frame = 1.0 / 60;
    std::vector<uint64_t> want;
    std::vector<double> times;
    {
        Engine fresh;
        for (int i = 0; i < 30; ++i) {
            fresh.runFrame(frame);
            want.push_back(fresh.physicsStepCount());
            times.push_back(fresh.time());
        }
    }
    Engine used;
    for (int i = 0; i < 37; ++i) used.runFrame(0.0123);
    used.setTimeScale(0.f);
    used.runFrame(frame);
    used.restartGameClock();
    EXPECT_EQ(used.time(), 0.0);
    EXPECT_EQ(used.timeScale(), 1.f);
    const uint64_t before = used.physicsStepCount();
    for (int i = 0; i < 30; ++i) {
        used.runFrame(frame);
        EXPECT_EQ(used.physicsStepCount() - before, want[static_cast<size_t>(i)]) << "frame " << i;
        EXPECT_EQ(used.time(), times[static_cast<size_t>(i)]) << "frame " << i;
    }
}

TEST(FrameOrder, AFrameTooLongOrNotANumberIsTakenAsTheLongestOrAsNone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double given, taken;
    } cases[] = {{1e100, Engine::kMaxRealFrame}, {inf, Engine::kMaxRealFrame}, {5.0, Engine::kMaxRealFrame},
                 {0.5, 0.5}, {0.0, 0.0}, {-1.0, 0.0}, {nan, 0.0}, {-inf, 0.0}};
    for (const auto& c : cases) {
        Engine engine;
        engine.runFrame(1.0);
        engine.runFrame(c.given);
        EXPECT_EQ(engine.realtime(), 1.0 + c.taken) << c.given;
        EXPECT_EQ(engine.unscaledDeltaTime(), static_cast<float>(c.taken)) << c.given;
        EXPECT_LE(engine.deltaTime(), Engine::kMaxFrameDelta) << c.given;
        EXPECT_EQ(Engine::boundedFrame(c.given), c.taken) << c.given;
    }
}

TEST(FrameOrder, TimeScaleZeroStopsPhysicsStepsButNotRealTime) {
    Engine engine;
    engine.setTimeScale(0.f);
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.physicsStepCount(), 0u);
    EXPECT_DOUBLE_EQ(engine.time(), 0.0);
    EXPECT_NEAR(engine.realtime(), 1.0, 1e-9);
}

}  // namespace

namespace {

// Writes its name at each frame update; the other kind only counts physics steps.
struct Ticking : engine::Behaviour {
    static inline std::vector<std::string> log;
    std::string name;
    void update() override { log.push_back(name); }
};
struct Stepping : engine::Behaviour {
    static inline int steps = 0;
    void fixedUpdate() override { ++steps; }
};

}  // namespace

TEST(FrameOrder, BehavioursWithoutAFrameOrStepHookAreLeftOutAndTheOthersKeepTheirOrder) {
    Engine engine;
    Ticking::log.clear();
    Stepping::steps = 0;
    auto ticking = [](const char* name) {
        auto* t = GameObject::create(name)->addComponent<Ticking>();
        t->name = name;
        return t;
    };
    Ticking* a = ticking("a");
    GameObject::create("s1")->addComponent<Stepping>();
    Ticking* b = ticking("b");
    GameObject::create("s2")->addComponent<Stepping>();
    ticking("c");
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    EXPECT_EQ(Ticking::log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    EXPECT_EQ(Stepping::steps, 4) << "two behaviours, two steps";

    Ticking::log.clear();
    b->setEnabled(false);
    engine::destroy(a->gameObject());
    engine.runFrame(0.02);  // a still updates: it goes at the end of this frame
    ticking("d");
    b->setEnabled(true);
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    EXPECT_EQ(Ticking::log, (std::vector<std::string>{"a", "c", "b", "c", "d", "b", "c", "d"}))
        << "a switched-off behaviour comes back in its place; a new one comes last";
    EXPECT_EQ(Stepping::steps, 10);
}

namespace {

// Writes its name at each frame update, then runs its hook if it has one.
struct Hooked : engine::Behaviour {
    static inline std::vector<std::string> log;
    std::string name;
    std::function<void()> hook;
    void update() override {
        log.push_back(name);
        if (hook) hook();
    }
};

}  // namespace

TEST(FrameOrder, ABehaviourLeavesAndRejoinsTheFrameUpdateInItsOwnPlace) {
    Engine engine;
    Hooked::log.clear();
    std::vector<Hooked*> h;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        h.push_back(GameObject::create(name)->addComponent<Hooked>());
        h.back()->name = name;
    }
    // Plain names, not a structured binding: the lambdas below capture them.
    Hooked *a = h[0], *b = h[1], *c = h[2], *d = h[3], *e = h[4];
    auto frame = [&] {
        Hooked::log.clear();
        engine.runFrame(0.02);
        std::string s;
        for (auto& n : Hooked::log) s += n;
        return s;
    };
    EXPECT_EQ(frame(), "abcde");

    c->setWantsUpdate(false);
    d->setWantsUpdate(false);
    EXPECT_FALSE(d->wantsUpdate());
    EXPECT_EQ(frame(), "abe");
    EXPECT_EQ(frame(), "abe");

    // Switched back on by an earlier behaviour during the walk: both update in this same walk,
    // in their places, whatever the order they were switched on in.
    b->hook = [&] {
        d->setWantsUpdate(true);
        c->setWantsUpdate(true);
    };
    EXPECT_EQ(frame(), "abcde");
    b->hook = nullptr;
    EXPECT_EQ(frame(), "abcde");

    // Switched on behind the walk: from the next frame. Switched off ahead of it: at once.
    a->setWantsUpdate(false);
    d->hook = [&] {
        a->setWantsUpdate(true);
        e->setWantsUpdate(false);
    };
    EXPECT_EQ(frame(), "bcd");
    d->hook = nullptr;
    EXPECT_EQ(frame(), "abcd");

    // Off and on again within one update, by itself or by another, changes nothing.
    c->hook = [&] {
        c->setWantsUpdate(false);
        c->setWantsUpdate(true);
        e->setWantsUpdate(true);
        e->setWantsUpdate(false);
        e->setWantsUpdate(true);
    };
    EXPECT_EQ(frame(), "abcde");
    c->hook = nullptr;
    EXPECT_EQ(frame(), "abcde");

    // Switched off before its first update; a rejoiner destroyed in the frame it came back; a
    // newcomer last.
    auto* f = GameObject::create("f")->addComponent<Hooked>();
    f->name = "f";
    f->setWantsUpdate(false);
    b->setWantsUpdate(false);
    EXPECT_EQ(frame(), "acde");
    b->setWantsUpdate(true);
    d->setWantsUpdate(false);
    a->hook = [&] {
        d->setWantsUpdate(true);
        engine::destroy(d->gameObject());
    };
    EXPECT_EQ(frame(), "abcde") << "d goes at the end of this frame";
    a->hook = nullptr;
    f->setWantsUpdate(true);
    EXPECT_EQ(frame(), "abcef");
}
