// Creation and destruction steps that change the tree while the engine walks it: every object
// still gets each of its steps exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace {

using engine::Engine;
using engine::GameObject;
using testing_support::events;
using testing_support::Recorder;

constexpr double kFrame = 1.0 / 60.0;

// A recorder that runs a tree change of its own in one of its steps.
class Changer : public Recorder {
public:
    std::function<void(GameObject*)> inAwake;
    std::function<void(GameObject*)> inDestroy;
    void awake() override {
        Recorder::awake();
        if (inAwake) inAwake(gameObject());
    }
    void onDestroy() override {
        Recorder::onDestroy();
        if (inDestroy) inDestroy(gameObject());
    }
};

size_t count(const std::string& e) {
    return static_cast<size_t>(std::count(events().begin(), events().end(), e));
}

// The three siblings of the tests: the first moves itself to the top level, the second asks for
// the third's destruction, the third makes a child of its own.
void buildSiblings(GameObject* parent) {
    auto* mover = GameObject::create("Mover", parent)->addComponent<Changer>();
    mover->logUpdates = true;
    mover->inAwake = [](GameObject* self) { self->setParent(nullptr); };
    auto* killer = GameObject::create("Killer", parent)->addComponent<Changer>();
    killer->logUpdates = true;
    killer->inAwake = [](GameObject* self) { engine::destroy(self->parent()->find("Maker")); };
    auto* maker = GameObject::create("Maker", parent)->addComponent<Changer>();
    maker->logUpdates = true;
    maker->inAwake = [](GameObject* self) {
        GameObject::create("Made", self)->addComponent<Recorder>()->logUpdates = true;
    };
}

struct TreeWalkTest : ::testing::Test {
    void SetUp() override { events().clear(); }
    void TearDown() override { engine::Registry::clear(); }
    Engine engine;

    void expectEveryStepOnce() {
        for (const char* name : {"Mover", "Killer", "Maker", "Made"}) {
            EXPECT_EQ(count(std::string(name) + ".awake"), 1u) << name;
        }
        for (const char* name : {"Mover", "Killer"}) {
            EXPECT_EQ(count(std::string(name) + ".start"), 1u) << name;
            EXPECT_GE(count(std::string(name) + ".update"), 1u) << name;
        }
        // The maker and its child are destroyed at the end of the first frame, both of them.
        EXPECT_EQ(count("Maker.destroy"), 1u);
        EXPECT_EQ(count("Made.destroy"), 1u);
    }
};

TEST_F(TreeWalkTest, LoadedSceneWakesEverySiblingWhileTheyChangeTheTree) {
    engine.registerScene("S", 0, [](engine::Scene&) { buildSiblings(GameObject::create("Parent")); });
    engine.loadSceneNow(0);
    EXPECT_EQ(events(), (std::vector<std::string>{"Mover.awake", "Killer.awake", "Maker.awake",
                                                  "Made.awake"}));
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    expectEveryStepOnce();
    EXPECT_EQ(engine.findByPath("Mover")->name(), "Mover") << "the mover is at the top level";
    EXPECT_EQ(engine.findByPath("Parent")->childCount(), 1u);
}

TEST_F(TreeWalkTest, SwitchingATreeOnWakesEverySiblingWhileTheyChangeTheTree) {
    auto* parent = GameObject::create("Parent");
    parent->setActive(false);
    buildSiblings(parent);
    EXPECT_TRUE(events().empty());
    parent->setActive(true);
    EXPECT_EQ(events(), (std::vector<std::string>{"Mover.awake", "Killer.awake", "Maker.awake",
                                                  "Made.awake"}));
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    expectEveryStepOnce();
}

TEST_F(TreeWalkTest, InstantiatedTemplateWakesEverySiblingWhileTheyChangeTheTree) {
    engine::Registry::addTemplate("Trio", [] {
        auto* root = GameObject::create("Parent");
        buildSiblings(root);
        return root;
    });
    ASSERT_NE(engine::instantiate("Trio", {0, 0, 0}), nullptr);
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    expectEveryStepOnce();
}

TEST_F(TreeWalkTest, DestructionStepsThatMoveObjectsStillDestroyEveryObject) {
    engine.registerScene("S", 0, [](engine::Scene&) {
        auto* parent = GameObject::create("Parent");
        parent->addComponent<Recorder>();
        // As it goes, the first child sends its sibling to the top level and takes in an
        // object from outside the tree, and the last child makes one of its own.
        auto* first = GameObject::create("First", parent)->addComponent<Changer>();
        first->inDestroy = [](GameObject* self) {
            GameObject* parent = self->parent();
            if (auto* s = parent->find("Second")) s->setParent(nullptr);
            if (auto* o = Engine::get().findByPath("Outsider")) o->setParent(parent->find("Third"));
        };
        GameObject::create("Second", parent)->addComponent<Recorder>();
        auto* third = GameObject::create("Third", parent)->addComponent<Changer>();
        third->inDestroy = [](GameObject* self) {
            GameObject::create("Late", self)->addComponent<Recorder>();
        };
        GameObject::create("Outsider")->addComponent<Recorder>();
        GameObject::create("Bystander")->addComponent<Recorder>();
    });
    engine.registerScene("Empty", 1, [](engine::Scene&) {});
    engine.loadSceneNow(0);
    engine.runFrame(kFrame);
    events().clear();

    engine::Ref<GameObject> second(engine.findByPath("Parent/Second"));
    engine::destroy(engine.findByPath("Parent"));
    engine.runFrame(kFrame);
    // Parents before children, each child's subtree before the next child; an object made in a
    // destruction step wakes as any new object does, and goes with its parent.
    EXPECT_EQ(events(), (std::vector<std::string>{"Parent.destroy", "First.destroy", "Second.destroy",
                                                  "Third.destroy", "Late.awake", "Outsider.destroy",
                                                  "Late.destroy"}));
    EXPECT_FALSE(second);
    ASSERT_EQ(engine.activeScene().rootCount(), 1u);
    EXPECT_EQ(engine.activeScene().root(0)->name(), "Bystander");

    // The same on a scene unload.
    engine.loadSceneNow(0);
    engine.runFrame(kFrame);
    events().clear();
    engine.loadScene(1);
    engine.runFrame(kFrame);
    for (const char* name : {"Parent", "First", "Second", "Third", "Outsider", "Late", "Bystander"}) {
        EXPECT_EQ(count(std::string(name) + ".destroy"), 1u) << name;
    }
}

}  // namespace
