#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A character's controller: walking, digging with a strike moment, placing a bomb with a drop
// moment, and a death that stays until the game clears it.
std::shared_ptr<AnimatorController> characterController() {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("walk")
        .addBool("stairmove")
        .addTrigger("attak")
        .addTrigger("setbomb")
        .addTrigger("die");
    c->addState("Idle", 1.0, true);
    c->addState("Walk", 0.6, true);
    c->addState("Dig", 0.5).eventAtFraction(0.6f, "Kopai");  // the strike, 0.3 s in
    c->addState("Place", 0.4).eventAt(0.2, "SetBomb");       // the drop
    c->addState("Die", 1.0);
    c->addTransitionFromAnyState("Die").when("die").keepTriggers();
    c->addTransition("Die", "Idle").whenNot("die");
    c->addTransition("Idle", "Walk").when("walk");
    c->addTransition("Walk", "Idle").whenNot("walk");
    c->addTransition("Idle", "Dig").when("attak");
    c->addTransition("Walk", "Dig").when("attak");
    c->addTransition("Dig", "Idle").afterFraction(1.f);
    c->addTransition("Idle", "Place").when("setbomb");
    c->addTransition("Place", "Idle").afterFraction(1.f);
    return c;
}

// Counts the strike and drop calls with the frame they came in, as the character does.
struct Digger : engine::Behaviour {
    std::vector<std::string> calls;
    void awake() override {
        auto* anim = gameObject()->getComponent<Animator>();
        anim->addEventTarget("Kopai", this, [this] { note("Kopai"); });
        anim->addEventTarget("SetBomb", this, [this] { note("SetBomb"); });
    }
    void note(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(engine::Engine::get().frameCount()));
    }
};

struct AnimatorTest : ::testing::Test {
    engine::AnimationSystem animation;  // outlives the engine, which calls it while unloading
    engine::Engine engine;
    Animator* anim = nullptr;
    Digger* digger = nullptr;
    std::vector<std::string> logged;
    int sink = 0;

    AnimatorTest() {
        engine.addSystem(&animation);
        auto* o = GameObject::create("Miner");
        anim = o->addComponent<Animator>();
        anim->setController(characterController());
        digger = o->addComponent<Digger>();
        sink = engine::Debug::addSink([this](const std::string& l) { logged.push_back(l); });
    }
    ~AnimatorTest() override { engine::Debug::removeSink(sink); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    std::string at(uint64_t frame) { return "@" + std::to_string(frame); }
};

TEST_F(AnimatorTest, BoolsAndTriggersReadBackUntilConsumedOrCleared) {
    EXPECT_EQ(anim->stateName(), "Idle");
    anim->setBool("walk", true);
    EXPECT_TRUE(anim->getBool("walk"));
    frames(1);
    EXPECT_EQ(anim->stateName(), "Walk");

    anim->setTrigger("attak");
    EXPECT_TRUE(anim->getBool("attak"));  // a trigger reads as set...
    frames(1);
    EXPECT_EQ(anim->stateName(), "Dig");
    EXPECT_FALSE(anim->getBool("attak"));  // ...until the transition that tests it takes it

    anim->setTrigger("setbomb");  // nothing leads from Dig to Place: it waits, still set
    frames(3);
    EXPECT_TRUE(anim->getBool("setbomb"));
    anim->resetTrigger("setbomb");
    EXPECT_FALSE(anim->getBool("setbomb"));

    // A name the controller lacks is logged and reads false.
    anim->setBool("jump", true);
    EXPECT_FALSE(anim->getBool("jump"));
    EXPECT_FALSE(anim->hasParameter("jump"));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "Animator: no parameter \"jump\" on Miner");
}

TEST_F(AnimatorTest, DieStaysSetUntilTheGameClearsItAndWinsOverEveryState) {
    anim->setBool("walk", true);
    anim->setTrigger("attak");
    frames(2);
    ASSERT_EQ(anim->stateName(), "Dig");

    anim->setTrigger("die");
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_TRUE(anim->getBool("die")) << "frame " << i;
        ASSERT_EQ(anim->stateName(), "Die");
    }
    // The death leaves the state alone: Die played once and holds its last pose.
    EXPECT_FLOAT_EQ(anim->stateProgress(), 1.f);
    anim->setBool("die", false);  // the revive clears it as a boolean
    anim->setBool("walk", false);
    frames(1);
    EXPECT_EQ(anim->stateName(), "Idle");
}

TEST_F(AnimatorTest, StrikeMomentsComeAtTheirStateTimeAndStandStillAtTimeScaleZero) {
    frames(1);
    uint64_t start = engine.frameCount();
    anim->setTrigger("attak");
    frames(10);
    EXPECT_EQ(anim->stateName(), "Dig");
    double held = anim->stateTime();

    engine.setTimeScale(0.f);
    frames(100);
    EXPECT_TRUE(digger->calls.empty());
    EXPECT_EQ(anim->stateTime(), held);
    EXPECT_EQ(anim->stateName(), "Dig");

    engine.setTimeScale(1.f);
    frames(40);
    // The dig began playing in the first frame after the request; its strike 0.3 s (18 frames)
    // into it; 30 frames in, the dig is over.
    uint64_t strike = start + 100 + 18;
    EXPECT_EQ(digger->calls, std::vector<std::string>{"Kopai" + at(strike)});
    EXPECT_EQ(anim->stateName(), "Idle");

    anim->setTrigger("setbomb");
    frames(30);
    ASSERT_EQ(digger->calls.size(), 2u);
    EXPECT_EQ(digger->calls[1], "SetBomb" + at(start + 150 + 12));
}

TEST_F(AnimatorTest, AnimatorsOnRealTimeGoOnWhileTheGameIsPaused) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("open");
    c->addState("Closed", 0.0);
    c->addState("Opening", 0.6);
    c->addState("Open", 0.0);
    c->addTransition("Closed", "Opening").when("open");
    c->addTransition("Opening", "Open").afterFraction(1.f);
    auto* menu = GameObject::create("Menu")->addComponent<Animator>();
    menu->setController(c);
    menu->setUpdateMode(Animator::UpdateMode::RealTime);

    engine.setTimeScale(0.f);
    menu->setTrigger("open");
    anim->setTrigger("attak");
    frames(35);
    EXPECT_EQ(menu->stateName(), "Opening");
    frames(1);
    EXPECT_EQ(menu->stateName(), "Open");
    EXPECT_EQ(anim->stateName(), "Idle");  // the game's animator waits
    EXPECT_TRUE(anim->getBool("attak"));
}

TEST_F(AnimatorTest, ExitTimesHandTheRestOfAnAdvanceToTheNextState) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("go");
    c->addState("A", 0.25).eventAt(0.0, "a0").eventAt(0.25, "aEnd");
    c->addState("B", 0.5, true).eventAt(0.1, "b").eventAt(0.1, "b2");
    c->addTransition("A", "B").afterFraction(1.f);
    auto* o = GameObject::create("Probe");
    auto* a = o->addComponent<Animator>();
    a->setController(c);
    std::vector<std::string> heard;
    for (const char* name : {"a0", "aEnd", "b", "b2"}) {
        a->addEventTarget(name, [&heard, name] { heard.push_back(name); });
    }

    a->advance(0.f);  // no time, nothing at all
    EXPECT_TRUE(heard.empty());
    a->advance(0.3f);
    EXPECT_EQ(a->stateName(), "B");
    EXPECT_NEAR(a->stateTime(), 0.05, 1e-6);
    // One advance over two and a half loops of B gives its events each loop, in order added.
    a->advance(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "aEnd", "b", "b2", "b", "b2", "b", "b2"}));
    EXPECT_NEAR(a->stateProgress(), 0.5f, 1e-5f);

    // Transitions that lead back and forth stop after a few; then the clock runs.
    auto pingPong = std::make_shared<AnimatorController>();
    pingPong->addBool("go", true);
    pingPong->addState("C", 1.0);
    pingPong->addState("D", 1.0);
    pingPong->addTransition("C", "D").when("go");
    pingPong->addTransition("D", "C").when("go");
    a->setController(pingPong);
    a->advance(0.1f);
    EXPECT_EQ(a->stateName(), "C");
    EXPECT_NEAR(a->stateTime(), 0.1, 1e-6);
}

TEST_F(AnimatorTest, EventTargetsAreCalledInOrderWhileTheirOwnersLive) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Loop", 1.0, true).eventAt(0.5, "Hit").eventAt(0.6, "Nobody");
    auto* a = GameObject::create("Hammer")->addComponent<Animator>();
    a->setController(c);
    auto* helper = GameObject::create("Helper");
    auto* owner = helper->addComponent<engine::Behaviour>();
    std::vector<std::string> heard;
    a->addEventTarget("Hit", [&] { heard.push_back("first"); });
    a->addEventTarget("Hit", owner, [&] { heard.push_back("owned"); });
    a->addEventTarget("Hit", [&] { heard.push_back("last"); });

    a->advance(0.55f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "owned", "last"}));
    engine::destroy(helper);
    frames(1);  // the frame advances it too: 0.55 s + one frame
    heard.clear();
    a->advance(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"}));
    // An event nobody takes is logged each time it fires.
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "Animator: nothing takes the event \"Nobody\" on Hammer"),
              2);
}

TEST(AnimatorControllerTest, ContentErrorsAreRefusedAtOnce) {
    AnimatorController c;
    c.addBool("walk");
    c.addState("Idle", 1.0);
    EXPECT_THROW(c.addBool("walk"), std::invalid_argument);
    EXPECT_THROW(c.addState("Idle", 2.0), std::invalid_argument);
    EXPECT_THROW(c.addTransition("Idle", "Run"), std::invalid_argument);
    EXPECT_THROW(c.addTransitionFromAnyState("Idle").when("run"), std::invalid_argument);
    EXPECT_THROW(c.setDefaultState("Run"), std::invalid_argument);
}

}  // namespace
