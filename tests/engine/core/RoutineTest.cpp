/*
 * Checks when coroutines started on a behaviour resume, and what ends them early. Waiter's
 * routines each wait in one way and then log the frame or physics step they resumed in, so a test
 * can start some, run a number of frames and compare the log. The fixture has already run frame 1
 * when a test body begins, so the first frame a test runs is frame 2.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs one wait of each kind and notes the frame each one ended in.
struct Waiter : engine::Behaviour {
    std::vector<std::string> log;
    bool flag = false;
    int firstStepFrame = -1;

    // The seconds are taken by value, so they are copied into the coroutine and stay valid after
    // startRoutine's caller has moved on.
    engine::Routine gameSeconds(double s) {
        log.push_back("begin");
        co_await engine::WaitForSeconds(s);
        log.push_back("game@" + std::to_string(engine::Engine::get().frameCount()));
    }
    engine::Routine realSeconds(double s) {
        co_await engine::WaitForSecondsRealtime(s);
        log.push_back("real@" + std::to_string(engine::Engine::get().frameCount()));
    }
    engine::Routine oneFrame() {
        co_await engine::NextFrame();
        log.push_back("frame@" + std::to_string(engine::Engine::get().frameCount()));
    }
    engine::Routine step() {
        co_await engine::WaitForFixedUpdate();
        // Logs the number of the physics step, not of the frame, unlike the other waits.
        log.push_back("step@" + std::to_string(engine::Engine::get().physicsStepCount()));
    }
    engine::Routine until() {
        co_await engine::WaitUntil([this] { return flag; });
        log.push_back("until@" + std::to_string(engine::Engine::get().frameCount()));
    }
    // Has no end of its own: it ticks once a frame until it is stopped or its object is switched
    // off or destroyed.
    engine::Routine forever() {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back("tick");
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Waiter* w = nullptr;
    void SetUp() override {
        w = GameObject::create("W")->addComponent<Waiter>();
        engine.runFrame(kFrame);  // frame 1: started
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    w->startRoutine(w->gameSeconds(1.0));
    EXPECT_EQ(w->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameSecondsEndAtTheFirstFrameAtOrAfterTheTime) {
    w->startRoutine(w->gameSeconds(0.5));  // begun at t = 1/60
    frames(29);
    // This is frame 30, at t = 0.5 s, still short of the 0.517 s at which the wait ends, so only
    // "begin" is there.
    EXPECT_EQ(w->log.size(), 1u);
    frames(1);  // frame 31: t = 31/60 >= 1/60 + 0.5
    EXPECT_EQ(w->log.back(), "game@31");
}

TEST_F(RoutineTest, AtTimeScaleZeroGameWaitsStandStillAndRealWaitsGoOn) {
    w->startRoutine(w->gameSeconds(0.1));
    w->startRoutine(w->realSeconds(0.1));
    w->startRoutine(w->step());
    engine.setTimeScale(0.f);
    frames(120);
    // The real-time wait began at 1/60 s and ends at 7/60 s, which is frame 7. The other two stay
    // suspended, as neither game time nor the physics step count moves.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real@7"}));
    engine.setTimeScale(1.f);
    // Six frames of game time make up the 0.1 s and the seventh leaves room for rounding; the step
    // wait ends on the way, which brings the log to four entries.
    frames(7);
    EXPECT_EQ(w->log.size(), 4u);
}

TEST_F(RoutineTest, FrameStepAndConditionWaits) {
    w->startRoutine(w->oneFrame());
    w->startRoutine(w->step());
    w->startRoutine(w->until());
    frames(1);  // frame 2: one physics step is due (t = 2/60 >= 0.02)
    // The step entry comes first although its routine was started second: routines waiting for a
    // physics step resume right after it, before the frame's other routines.
    EXPECT_EQ(w->log, (std::vector<std::string>{"step@1", "frame@2"}));
    frames(3);
    EXPECT_EQ(w->log.size(), 2u) << "the condition is still false";
    w->flag = true;
    frames(1);
    EXPECT_EQ(w->log.back(), "until@6");
}

TEST_F(RoutineTest, ARoutineStopsWhenItsObjectIsSwitchedOffOrDestroyed) {
    w->startRoutine(w->forever());
    frames(2);
    EXPECT_EQ(w->log.size(), 2u);
    w->gameObject()->setActive(false);
    frames(3);
    w->gameObject()->setActive(true);
    frames(3);
    EXPECT_EQ(w->log.size(), 2u) << "switching the object back on does not restart it";

    w->startRoutine(w->forever());
    frames(1);
    EXPECT_EQ(w->log.size(), 3u);
    engine::destroy(w->gameObject());
    frames(3);
    // The behaviour is gone by now and its log with it, so the check reads the scene instead of w.
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    w->gameObject()->setActive(false);
    auto h = w->startRoutine(w->oneFrame());
    EXPECT_FALSE(h.valid());
    w->gameObject()->setActive(true);
    // The refused routine is dropped, not kept for later: frames run after the object is switched
    // on leave the log empty.
    frames(2);
    EXPECT_TRUE(w->log.empty());
}

// A routine that switches its own object off keeps running to its next wait, then stops.
struct SelfStopper : engine::Behaviour {
    int steps = 0;
    engine::Routine run() {
        ++steps;
        // The coroutine is still executing here, and destroying a running coroutine is undefined
        // behaviour, so the owner can only mark it as stopped and let it reach its next wait.
        gameObject()->setActive(false);
        ++steps;
        co_await engine::NextFrame();
        ++steps;
    }
};

TEST_F(RoutineTest, SwitchingOffTheOwnerFromInsideTheRoutineIsSafe) {
    auto* s = GameObject::create("S")->addComponent<SelfStopper>();
    s->startRoutine(s->run());
    // Both increments happen inside startRoutine; the third, after the wait, must not happen even
    // once the object is active again.
    EXPECT_EQ(s->steps, 2);
    s->gameObject()->setActive(true);
    frames(3);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    auto h = w->startRoutine(w->forever());
    w->startRoutine(w->gameSeconds(0.05));
    w->stopRoutine(h);
    frames(5);
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[0], "begin");
    // Tests only that the entry begins with "game@", because the wait ends right on a frame
    // boundary (1/60 + 0.05 = 4/60) and rounding could shift it by a frame.
    EXPECT_EQ(w->log[1].rfind("game@", 0), 0u);
}

}  // namespace
