#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/Cells.h"

using namespace engine;
using namespace physics_test;

namespace {

// Every event of one step that concerns `body`, as (phase, partner).
struct Seen {
    TriggerPhase phase;
    BodyId partner;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> eventsOf(const std::vector<TriggerPairEvent>& events, BodyId body) {
    std::vector<Seen> out;
    for (const TriggerPairEvent& e : events) {
        if (e.trigger == body) out.push_back({e.phase, e.other});
        if (e.other == body) out.push_back({e.phase, e.trigger});
    }
    return out;
}

TEST(Triggers, ControllerWalkingThroughABoxGetsOneEnterAndOneExit) {
    CollisionWorld world;
    addRow(world, 0, 9, 1);
    const BodyId volume = addTrigger(world, Shape::box({1, 1, 1}), cellCentre(5, 0));
    CharacterMover walker(world, characterAt(cellCentre(1, 0)));
    world.step();
    int enters = 0, exits = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        walker.move({1.0f * kDt, -0.01f * kDt, 0});
        for (const Seen& s : eventsOf(world.step(), volume)) {
            EXPECT_EQ(s.partner, walker.body());
            if (s.phase == TriggerPhase::Enter) {
                EXPECT_EQ(exits, 0);
                ++enters;
            } else {
                ++exits;
            }
        }
    }
    EXPECT_GT(walker.position().x, 7.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST(Triggers, BlastSwitchedOnOverCellsAndThePlayerReportsEachOnce) {
    // Five floor cells under the player; a sphere opened around the player reaches all five and
    // the player, but not the cells further out.
    CollisionWorld world;
    std::vector<BodyId> reached;
    for (int c = 0; c <= 4; ++c) reached.push_back(addCell(world, c, 1));
    const BodyId outside[] = {addCell(world, -1, 1), addCell(world, 5, 1), addCell(world, 2, 3)};
    CharacterMover player(world, characterAt(cellCentre(2, 0)));
    reached.push_back(player.body());
    const BodyId blast =
        addTrigger(world, Shape::sphere(2.0f), cellCentre(2, 0), /*enabled*/ false);
    EXPECT_TRUE(eventsOf(world.step(), blast).empty());

    world.setEnabled(blast, true);
    std::vector<Seen> seen = eventsOf(world.step(), blast);
    std::vector<Seen> expected;
    for (BodyId b : reached) expected.push_back({TriggerPhase::Enter, b});
    auto byIndex = [](const Seen& a, const Seen& b) { return a.partner.index < b.partner.index; };
    std::sort(seen.begin(), seen.end(), byIndex);
    std::sort(expected.begin(), expected.end(), byIndex);
    EXPECT_EQ(seen, expected);
    for (BodyId b : outside) EXPECT_FALSE(world.isPaired(blast, b));
    // Nothing moved: the next step says nothing more.
    EXPECT_TRUE(world.step().empty());
}

TEST(Triggers, SwitchingOffOrDestroyingASideEndsThePairSilently) {
    enum class Ending { TriggerOff, OtherOff, TriggerDestroyed, OtherDestroyed };
    for (Ending ending :
         {Ending::TriggerOff, Ending::OtherOff, Ending::TriggerDestroyed, Ending::OtherDestroyed}) {
        SCOPED_TRACE(int(ending));
        CollisionWorld world;
        const BodyId volume = addTrigger(world, Shape::box({1, 1, 1}), cellCentre(0, 0));
        CharacterMover inside(world, characterAt(cellCentre(0, 0)));
        ASSERT_EQ(eventsOf(world.step(), volume),
                  (std::vector<Seen>{{TriggerPhase::Enter, inside.body()}}));
        switch (ending) {
            case Ending::TriggerOff:
                world.setEnabled(volume, false);
                break;
            case Ending::OtherOff:
                inside.setEnabled(false);
                break;
            case Ending::TriggerDestroyed:
                world.destroyBody(volume);
                break;
            case Ending::OtherDestroyed:
                world.destroyBody(inside.body());
                break;
        }
        EXPECT_FALSE(world.isPaired(volume, inside.body()));
        EXPECT_TRUE(world.step().empty());
    }
}

TEST(Triggers, SwitchingBackOnWhileOverlappingGivesAFreshEnter) {
    CollisionWorld world;
    const BodyId volume = addTrigger(world, Shape::box({1, 1, 1}), cellCentre(0, 0));
    CharacterMover inside(world, characterAt(cellCentre(0, 0)));
    world.step();
    // Off and on again between two steps (a respawn in place): one new enter, no exit.
    inside.setEnabled(false);
    inside.setEnabled(true);
    EXPECT_EQ(eventsOf(world.step(), volume),
              (std::vector<Seen>{{TriggerPhase::Enter, inside.body()}}));
    world.setEnabled(volume, false);
    world.step();
    world.setEnabled(volume, true);
    EXPECT_EQ(eventsOf(world.step(), volume),
              (std::vector<Seen>{{TriggerPhase::Enter, inside.body()}}));
}

TEST(Triggers, ResizingAVolumeIsLikeMovingIt) {
    // A character stands in a volume that is then resized: still inside, nothing is said;
    // shrunk away from the character, an exit; grown back over it, an enter.
    struct Case {
        float size;
        std::vector<TriggerPhase> expected;
    };
    const Case cases[] = {{2.0f, {}}, {0.1f, {TriggerPhase::Exit}}, {1.0f, {TriggerPhase::Enter}}};
    CollisionWorld world;
    const BodyId volume = addTrigger(world, Shape::box({1, 1, 1}), cellCentre(0, 0));
    CharacterMover inside(world, characterAt(cellCentre(0, 0) + glm::vec3(0.4f, 0, 0)));
    world.step();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        world.setShape(volume, Shape::box({k.size, k.size, k.size}));
        std::vector<TriggerPhase> phases;
        for (const Seen& s : eventsOf(world.step(), volume)) phases.push_back(s.phase);
        EXPECT_EQ(phases, k.expected);
    }
}

TEST(Triggers, TouchingIsNotOverlapping) {
    // A cell-sized volume beside cells touches them face to face and forms no pair with them.
    CollisionWorld world;
    addCell(world, 0, 0);
    addCell(world, 2, 0);
    addCell(world, 1, 1);
    addCell(world, 1, -1);
    addTrigger(world, Shape::box({1, 1, 1}), cellCentre(1, 0));
    EXPECT_TRUE(world.step().empty());
}

TEST(Triggers, SolidsAloneAndCollidersOfOneOwnerFormNoPairs) {
    CollisionWorld world;
    BodyDef def;
    def.shape = Shape::box({1, 1, 1});
    def.owner = 7;
    const BodyId solid = world.createBody(def);
    def.isTrigger = true;
    const BodyId ownVolume = world.createBody(def);  // the same object's own trigger
    BodyDef other = def;
    other.owner = 8;
    const BodyId foreignVolume = world.createBody(other);
    addCell(world, 0, 0);  // another solid right on top of the first
    const auto& events = world.step();
    EXPECT_FALSE(world.isPaired(solid, ownVolume));
    EXPECT_TRUE(world.isPaired(solid, foreignVolume));
    EXPECT_TRUE(world.isPaired(ownVolume, foreignVolume));  // two triggers pair too
    EXPECT_EQ(events.size(),
              4u);  // foreign volume with: solid, own volume, the cell; own volume with the cell
}

TEST(Triggers, EventsComeInAFixedOrder) {
    auto run = [] {
        CollisionWorld world;
        addRow(world, 0, 6, 1);
        std::vector<BodyId> volumes;
        for (int c = 0; c <= 6; ++c)
            volumes.push_back(addTrigger(world, Shape::sphere(0.6f), cellCentre(c, 1)));
        std::vector<std::pair<TriggerPhase, std::pair<std::uint32_t, std::uint32_t>>> log;
        for (int i = 0; i < 3; ++i) {
            for (const TriggerPairEvent& e : world.step())
                log.push_back({e.phase, {e.trigger.index, e.other.index}});
            world.setTransform(volumes[3], cellCentre(3 + i, 0), glm::quat(1, 0, 0, 0));
        }
        return log;
    };
    const auto first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST(Triggers, SureOverlapsGiveTheSamePairsAsTheNarrowPhase) {
    // Two worlds built and moved alike, one settling capsules held by boxes without the narrow
    // phase, one asking it every time: the same events, step by step. Boxes and capsules of
    // several sizes, turned, solid and trigger, moved at random around each other, many of the
    // capsules whole inside a box (a touch volume round its own enemy), some half in, some out.
    CollisionWorld fast, plain;
    plain.setOverlapShortcuts(false);
    std::uint32_t state = 777u;
    const auto uniform = [&](float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * float(state >> 8) / float(1u << 24);
    };
    std::vector<BodyId> bodies;
    std::vector<Shape> shapes;
    for (int i = 0; i < 24; ++i) {
        BodyDef def;
        switch (i % 4) {
            case 0: def.shape = Shape::box({0.8f, 0.9f, 0.8f}); def.isTrigger = true; break;
            case 1: def.shape = Shape::capsule(0.3f, 0.8f); break;
            case 2: def.shape = Shape::box({uniform(0.3f, 2.f), uniform(0.3f, 2.f), 1.f}); break;
            default: def.shape = Shape::capsule(uniform(0.005f, 0.4f), uniform(0.8f, 2.f));
                     def.isTrigger = i % 8 == 3; break;
        }
        def.position = {uniform(0, 6), uniform(-3, 0), 0};
        const BodyId a = fast.createBody(def);
        const BodyId b = plain.createBody(def);
        ASSERT_EQ(a, b);
        bodies.push_back(a);
        shapes.push_back(def.shape);
    }
    int events = 0;
    for (int step = 0; step < 400; ++step) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (uniform(0, 1) < 0.5f) continue;
            glm::vec3 at(uniform(0, 6), uniform(-3, 0), uniform(-0.2f, 0.2f));
            // Capsules often go right into the middle of the touch box before them.
            if (i % 4 == 1 && uniform(0, 1) < 0.6f) at = fast.position(bodies[i - 1]);
            const glm::quat turn =
                i % 4 == 1 ? glm::quat(1, 0, 0, 0)
                           : glm::angleAxis(uniform(-3.2f, 3.2f),
                                            glm::normalize(glm::vec3(uniform(-1, 1), 1, uniform(-1, 1))));
            fast.setTransform(bodies[i], at, turn);
            plain.setTransform(bodies[i], at, turn);
        }
        const std::vector<TriggerPairEvent> a = fast.step();
        const std::vector<TriggerPairEvent>& b = plain.step();
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].phase, b[k].phase) << "step " << step << " event " << k;
            EXPECT_EQ(a[k].trigger, b[k].trigger) << "step " << step << " event " << k;
            EXPECT_EQ(a[k].other, b[k].other) << "step " << step << " event " << k;
        }
        events += static_cast<int>(a.size());
    }
    EXPECT_GT(events, 400);
}

}  // namespace
