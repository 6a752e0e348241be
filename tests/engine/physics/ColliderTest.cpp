#include <algorithm>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::Walker;
using testing_support::events;
using testing_support::Recorder;

namespace {

using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, ControllerWalkingThroughATriggerGetsOneEnterAndOneExitOnBothObjects) {
    row(0, 9, 1);
    auto* volume = GameObject::create("Stairs");
    volume->setPosition({5, 0, 0});
    volume->addComponent<BoxCollider>()->setTrigger(true);
    volume->addComponent<Recorder>();
    auto* hero = character("Hero", 1, 0);
    hero->addComponent<Recorder>();
    hero->addComponent<Walker>()->dir = 1.0f;
    frames(8 * 60);
    EXPECT_GT(hero->position().x, 7.0f);
    // Both objects hear of the pair, the trigger's side first.
    EXPECT_EQ(contacts(), (std::vector<std::string>{"Stairs.enter:Hero", "Hero.enter:Stairs",
                                                    "Stairs.exit:Hero", "Hero.exit:Stairs"}));
}

// A bomb's blast: the volume opens, stays open for one physics step, and the bomb goes.
class Blast : public Recorder {
public:
    using Recorder::Recorder;
    Routine bang() {
        co_await NextFrame();
        gameObject()->getComponent<SphereCollider>()->setEnabled(true);
        co_await WaitForFixedUpdate();
        destroy(gameObject());
    }
    void start() override { startRoutine(bang()); }
};

TEST_F(ColliderTest, BlastOverFiveCellsAndThePlayerReportsEachOfThemOnce) {
    // Five floor cells and the player inside the blast's reach, three cells outside it.
    for (int c = 0; c <= 4; ++c) cell(c, 1)->addComponent<Recorder>();
    for (auto [c, r] : {std::pair{-1, 1}, {5, 1}, {2, 3}}) cell(c, r)->addComponent<Recorder>();
    auto* hero = character("Hero", 2, 0);
    hero->addComponent<Recorder>();
    hero->addComponent<Walker>();  // standing still, pushed down a little every frame
    auto* bomb = GameObject::create("Bomb");
    bomb->setPosition({2, 0, 0});
    auto* volume = bomb->addComponent<SphereCollider>();
    volume->setTrigger(true);
    volume->setRadius(2.0f);
    volume->setEnabled(false);
    bomb->addComponent<Blast>();
    const Ref<GameObject> bombRef(bomb);
    frames(30);
    EXPECT_FALSE(bombRef);

    std::vector<std::string> expected;
    for (int c = 0; c <= 4; ++c) expected.push_back(cellName(c, 1));
    expected.push_back("Hero");
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(count("Bomb.enter:" + name), 1);
        EXPECT_EQ(count(name + ".enter:Bomb"), 1);
    }
    // Nothing outside was reached; the bomb's going ended the pairs without exits.
    EXPECT_EQ(contacts().size(), 2 * expected.size());
}

// Counts the stairs volumes a character stands in, by their enter and exit events.
class StairsCount : public Behaviour {
public:
    int inside = 0;
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject()->name() == "Stairs") ++inside;
    }
    void onTriggerExit(Collider& other) override {
        if (other.gameObject()->name() == "Stairs") --inside;
    }
};

// The character stands in a stairs volume, is switched off, put back at its start and switched
// on again, and its count is reset, as a revival does. Switching off reports no exit, so the
// count ends as the volumes at the start position say. Parameter: a volume at the start too.
struct Respawn : PhysicsScene, ::testing::WithParamInterface<bool> {};

TEST_P(Respawn, RestartsTheCountOfVolumesWithoutAStaleExit) {
    const bool startInStairs = GetParam();
    row(0, 6, 1);
    for (int c : {4, startInStairs ? 1 : -5}) {
        auto* stairs = GameObject::create("Stairs");
        stairs->setPosition({float(c), 0, 0});
        stairs->addComponent<BoxCollider>()->setTrigger(true);
    }
    auto* hero = character("Hero", 1, 0);
    const Vec3 start = hero->position();
    auto* count = hero->addComponent<StairsCount>();
    hero->setPosition({4, -0.49f, 0});
    frames(3);
    ASSERT_EQ(count->inside, 1);

    auto* controller = hero->getComponent<CharacterController>();
    controller->setEnabled(false);
    hero->setActive(false);
    hero->setPosition(start);
    controller->setEnabled(true);
    hero->setActive(true);
    count->inside = 0;
    frames(3);
    EXPECT_EQ(count->inside, startInStairs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(StartPosition, Respawn, ::testing::Bool());

TEST_F(ColliderTest, AnObjectSwitchedOffOrDestroyedLeavesTheWorld) {
    auto* target = cell(3, 0);
    auto hits = [] { return Physics::raycast({0, 0, 0}, {1, 0, 0}, 5.0f); };
    ASSERT_TRUE(hits());
    target->setActive(false);
    EXPECT_FALSE(hits());
    target->setActive(true);
    EXPECT_TRUE(hits());
    grid->setActive(false);  // a parent switched off takes its children out too
    EXPECT_FALSE(hits());
    grid->setActive(true);
    target->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(hits());
    target->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(hits());
    destroy(target);
    frames(1);
    EXPECT_FALSE(hits());
    EXPECT_EQ(physics.liveColliders(), 0u);
}

TEST_F(ColliderTest, MovingTurningOrReparentingAnObjectMovesItsColliders) {
    // A thin wall across the ray at x = 3; each change shows in the next physics step.
    auto* wall = GameObject::create("Wall", grid);
    wall->setPosition({3, 0, 0});
    wall->addComponent<BoxCollider>()->setSize({0.2f, 3.0f, 3.0f});
    auto* holder = GameObject::create("Holder");
    holder->setPosition({10, 0, 0});
    auto distance = [] {
        RaycastHit hit;
        return Physics::raycast({0, 0, 0}, {1, 0, 0}, 20.0f, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 2.9f, 1e-3f);

    struct Case {
        const char* what;
        std::function<void()> change;
        float expected;
    };
    // In turn: the wall's own place, its parent's, a new parent (keeping the local place, so
    // the wall goes to 10 + 5), the parent's scale (to 10 + 2 * 5, twice as thick), a quarter
    // turn (its 6-unit side now across the ray).
    const Case cases[] = {
        {"moved",
         [&] {
             wall->setPosition({5, 0, 0});
         },
         4.9f},
        {"parent moved",
         [&] {
             grid->setPosition({1, 0, 0});
         },
         5.9f},
        {"re-parented", [&] { wall->setParent(holder, false); }, 14.9f},
        {"rescaled",
         [&] {
             holder->setLocalScale({2, 2, 2});
         },
         19.8f},
        {"turned", [&] { wall->setRotation(glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0))); },
         17.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change();
        frames(2);
        EXPECT_NEAR(distance(), k.expected, 1e-3f);
    }
}

TEST_F(ColliderTest, CollidersOfOneObjectDoNotPairWithEachOther) {
    auto* o = GameObject::create("Both");
    o->addComponent<BoxCollider>();
    o->addComponent<SphereCollider>()->setTrigger(true);
    o->addComponent<Recorder>();
    auto* other = GameObject::create("Other");
    other->setPosition({0.5f, 0, 0});
    other->addComponent<BoxCollider>();
    frames(3);
    EXPECT_EQ(contacts(), (std::vector<std::string>{"Both.enter:Other"}));
}

}  // namespace
