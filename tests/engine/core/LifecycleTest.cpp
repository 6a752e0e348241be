/*
 * Runs a real Engine through scene loads, frames and destruction, and checks which behaviour
 * callbacks run and in what order. Recorder components append a line for each callback to the
 * shared events() log, and a test compares that log with an expected list, often clearing it
 * midway to look at one stage alone. Objects are created without naming an engine, so the
 * fixture's Engine has to exist first. The log and the template registry outlive that engine,
 * which is why the fixture empties the log before each test and the registry after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

using engine::Engine;
using engine::GameObject;
using testing_support::events;
using testing_support::Recorder;

namespace {

// One frame is about 16.7 ms, shorter than the 20 ms physics step, so the first frame of a fresh
// engine runs no fixed update and the second runs one.
constexpr double kFrame = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
    void SetUp() override { events().clear(); }
    void TearDown() override { engine::Registry::clear(); }
    Engine engine;

    long indexOf(const std::string& e) {
        auto& v = events();
        auto it = std::find(v.begin(), v.end(), e);
        return it == v.end() ? -1 : static_cast<long>(it - v.begin());
    }
};

// Switches another object on from its creation step, as the level's grid object does with the
// chosen character.
class Activator : public Recorder {
public:
    using Recorder::Recorder;
    // Read only when awake runs, so it may be set after addComponent as long as the object has not
    // woken yet; null means nothing is switched on.
    GameObject* target = nullptr;
    void awake() override {
        Recorder::awake();
        if (target) target->setActive(true);
    }
};

TEST_F(LifecycleTest, LoadedSceneRunsEveryCreationStepBeforeAnyStartStep) {
    engine.registerScene("One", 0, [](engine::Scene&) {
        auto* grid = GameObject::create("Grid");
        auto* holder = GameObject::create("Holder");
        auto* hero = GameObject::create("Hero", holder);
        // Switched off before it gets its Recorder, so the hero can wake only through the grid's
        // Activator.
        hero->setActive(false);
        hero->addComponent<Recorder>();
        GameObject::create("Controller")->addComponent<Recorder>();
        // This component is added last but its object was created first, and Grid.awake is
        // expected first: waking follows the order of the objects, not of the addComponent calls.
        // Setting target here is in time because waking waits until the scene function has
        // returned.
        grid->addComponent<Activator>()->target = hero;
        GameObject::create("Sleeper")->setActive(false);
    });
    engine.loadSceneNow(0);
    // The grid wakes first and switches the hero on inside its own creation step.
    EXPECT_EQ(events(), (std::vector<std::string>{"Grid.awake", "Hero.awake", "Controller.awake"}));
    engine.runFrame(kFrame);
    // The log was not cleared, so the three awake entries are still at its head and the start
    // entries follow in the same order.
    EXPECT_EQ(events(), (std::vector<std::string>{"Grid.awake", "Hero.awake", "Controller.awake",
                                                  "Grid.start", "Hero.start", "Controller.start"}));
}

TEST_F(LifecycleTest, ObjectSwitchedOnLaterWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* o = GameObject::create("Late");
    o->setActive(false);
    auto* r = o->addComponent<Recorder>();
    r->logUpdates = true;
    engine.runFrame(kFrame);
    EXPECT_TRUE(events().empty()) << "an inactive object does nothing";

    o->setActive(true);
    EXPECT_EQ(events(), std::vector<std::string>{"Late.awake"});
    engine.runFrame(kFrame);
    // After two frames 2/60 s, about 33 ms, has passed and one physics step is due, so Late.fixed
    // can stand between start and update. That is why only the second and the last entries are
    // checked.
    ASSERT_GE(events().size(), 3u);
    EXPECT_EQ(events()[1], "Late.start");
    EXPECT_EQ(events().back(), "Late.update");
}

// 0.05 s holds two whole 0.02 s steps with 0.01 s left over. Start must come once, ahead of both
// fixed updates, even though the frame update comes after them.
TEST_F(LifecycleTest, StartComesBeforeTheFirstPhysicsStepUpdate) {
    auto* r = GameObject::create("P")->addComponent<Recorder>();
    r->logUpdates = true;
    engine.runFrame(0.05);  // two physics steps are due in this frame
    std::vector<std::string> expected{"P.awake", "P.start", "P.fixed", "P.fixed", "P.update"};
    EXPECT_EQ(events(), expected);
}

TEST_F(LifecycleTest, DestructionStepRunsOnDestroyAndOnSceneUnload) {
    engine.registerScene("A", 0, [](engine::Scene&) {
        auto* keep = GameObject::create("Kept");
        keep->addComponent<Recorder>();
        GameObject::create("Child", keep)->addComponent<Recorder>();
    });
    engine.registerScene("B", 1, [](engine::Scene&) {});
    engine.loadSceneNow(0);
    auto* doomed = GameObject::create("Doomed");
    doomed->addComponent<Recorder>();
    engine.runFrame(kFrame);
    // Drops the awake and start entries of all three objects, so that only destruction steps can
    // appear from here on.
    events().clear();

    engine::destroy(doomed);
    EXPECT_TRUE(events().empty()) << "destroy waits for the end of the frame";
    engine.runFrame(kFrame);
    EXPECT_EQ(events(), std::vector<std::string>{"Doomed.destroy"});

    events().clear();
    // Unlike loadSceneNow, this only requests the change; scene A is torn down inside the next
    // runFrame. The parent's destruction step is expected before its child's.
    engine.loadScene(1);
    engine.runFrame(kFrame);
    EXPECT_EQ(events(), (std::vector<std::string>{"Kept.destroy", "Child.destroy"}));
    EXPECT_EQ(engine.activeScene().name(), "B");
}

// A class-level field, as the game keeps its shared state.
struct Counter : engine::Behaviour {
    static int loads;
    void awake() override { ++loads; }
};
int Counter::loads = 0;

TEST_F(LifecycleTest, ClassLevelFieldsSurviveASceneLoad) {
    // The static keeps its value for the whole process, so a repeated run of this test would
    // otherwise start from the old count.
    Counter::loads = 0;
    engine.registerScene("Level", 2, [](engine::Scene&) {
        GameObject::create("C")->addComponent<Counter>();
    });
    engine.loadSceneNow(2);
    // The second load builds a new C, whose awake raises the count from 1 to 2. A field of the
    // object itself would have started again from its default.
    engine.loadScene(2);
    engine.runFrame(kFrame);
    EXPECT_EQ(Counter::loads, 2);
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheObjectIsGone) {
    auto* o = GameObject::create("Gone");
    auto* child = GameObject::create("Kid", o);
    auto* r = child->addComponent<Recorder>();
    engine::Ref<GameObject> ho(o), hc(child);
    engine::Ref<Recorder> hr(r);
    // Only the parent is destroyed by name; the child and the child's component must go with it,
    // and the handles to all three must read empty.
    engine::destroy(o);
    EXPECT_TRUE(ho) << "still there until the frame ends";
    engine.runFrame(kFrame);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForTheFirstFrameEndAfterItsTime) {
    auto* o = GameObject::create("Effect");
    engine::Ref<GameObject> h(o);
    engine::destroy(o, 0.1);
    int frames = 0;
    // The handle turning empty ends the loop; the limit of 100 keeps a destroy that never happens
    // from hanging the test.
    while (h && frames < 100) {
        engine.runFrame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // 6 / 60 s is the first frame end at or after 0.1 s

    // Paused game time holds a delayed destroy back.
    auto* p = GameObject::create("Paused");
    engine::Ref<GameObject> hp(p);
    engine::destroy(p, 0.05);
    engine.setTimeScale(0.f);
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_TRUE(hp);
    engine.setTimeScale(1.f);
    // Three frames would give 3/60 = 0.05 s, right on the limit where rounding could decide; the
    // fourth takes the time clearly past it.
    for (int i = 0; i < 4; ++i) engine.runFrame(kFrame);
    EXPECT_FALSE(hp);
}

TEST_F(LifecycleTest, InstantiatedTemplateWakesOnceItIsPlaced) {
    struct WhereAmI : engine::Behaviour {
        // Starts at (-1, -1, -1), a value that the check below rejects, so an awake that never ran
        // cannot pass.
        engine::Vec3 seen{-1.f};
        std::string parentName;
        void awake() override {
            seen = gameObject()->position();
            parentName = gameObject()->parent() ? gameObject()->parent()->name() : "";
        }
    };
    engine::Registry::addTemplate("Thing", [] {
        auto* root = GameObject::create("Thing");
        // Added while the object has neither its final position nor its parent. Waking must
        // therefore wait until instantiate has applied both, or seen and parentName would hold the
        // values from before the placement.
        root->addComponent<WhereAmI>();
        return root;
    });
    auto* holder = GameObject::create("Holder");
    holder->setPosition({10, 0, 0});
    GameObject* t = engine::instantiate("Thing", {3, -4, 0}, engine::identityRotation(), holder);
    ASSERT_NE(t, nullptr);
    auto* w = t->getComponent<WhereAmI>();
    EXPECT_EQ(w->seen, engine::Vec3(3, -4, 0));
    EXPECT_EQ(w->parentName, "Holder");
    // The position passed to instantiate is in world space: with the holder at x = 10, world x = 3
    // becomes local x = 3 - 10 = -7.
    EXPECT_EQ(t->localPosition(), engine::Vec3(-7, -4, 0));
    EXPECT_EQ(engine::instantiate("Nothing", {0, 0, 0}), nullptr);
}

}  // namespace
