#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/Cells.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kTol = 1e-3f;

TEST(Raycast, FromACellCentreFindsTheNeighbourAndNotItself) {
    CollisionWorld world;
    const BodyId self = addCell(world, 3, 2);
    struct Case {
        glm::vec3 dir;
        int c, r;
    };
    // The four neighbours, each found along its own direction at half a cell's distance.
    const Case cases[] = {
        {{1, 0, 0}, 4, 2}, {{-1, 0, 0}, 2, 2}, {{0, 1, 0}, 3, 1}, {{0, -1, 0}, 3, 3}};
    BodyId neighbours[4];
    for (int i = 0; i < 4; ++i) neighbours[i] = addCell(world, cases[i].c, cases[i].r);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RayHit hit;
        ASSERT_TRUE(world.raycast(cellCentre(3, 2), cases[i].dir, 1.0f, hit));
        EXPECT_EQ(hit.body, neighbours[i]);
        EXPECT_NE(hit.body, self);
        EXPECT_NEAR(hit.distance, 0.5f, kTol);
        EXPECT_NEAR(glm::dot(hit.normal, cases[i].dir), -1.0f, kTol);
    }
}

TEST(Raycast, ALoneCellSeesNothing) {
    CollisionWorld world;
    addCell(world, 0, 0);
    addCell(world, 2, 0);  // beyond the ray's reach: its face is 1.5 away
    RayHit hit;
    EXPECT_FALSE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 1.0f, hit));
}

TEST(Raycast, FollowsTheCellsOwnAxes) {
    // A cell turned to face upwards (a quarter turn about x): its own up points out of the level's
    // plane, so the neighbour above it is not along its up axis, while right stays right.
    CollisionWorld world;
    const glm::quat faceUp = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    BodyDef def;
    def.shape = Shape::box({1, 1, 1});
    def.position = cellCentre(1, 1);
    def.rotation = faceUp;
    world.createBody(def);
    const BodyId above = addCell(world, 1, 0);
    const BodyId right = addCell(world, 2, 1);
    RayHit hit;
    EXPECT_FALSE(world.raycast(def.position, faceUp * glm::vec3(0, 1, 0), 1.0f, hit));
    ASSERT_TRUE(world.raycast(def.position, faceUp * glm::vec3(1, 0, 0), 1.0f, hit));
    EXPECT_EQ(hit.body, right);
    ASSERT_TRUE(world.raycast(def.position, glm::vec3(0, 1, 0), 1.0f, hit));
    EXPECT_EQ(hit.body, above);
}

TEST(Raycast, DigRayHitsTheCellInFrontInItsOwnRow) {
    // A character standing in cell (2, 0) on the floor of row 1, facing +x or -x. The dig ray
    // starts 0.5 above its position and points forward 1, down 0.6, reach 1.
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        CollisionWorld world;
        addRow(world, 0, 4, 1);
        const BodyId front = addCell(world, 2 + int(facing), 0);
        const BodyId behind = addCell(world, 2 - int(facing), 0);
        CharacterMover character(world, characterAt(cellCentre(2, 0)));
        character.move({0, -0.01f, 0});
        // Its feet are half a cell below its capsule's centre.
        const glm::vec3 feet = character.position() - glm::vec3(0, 0.5f, 0);
        const glm::vec3 origin = feet + glm::vec3(0, 0.5f, 0);
        RayHit hit;
        ASSERT_TRUE(world.raycast(origin, {facing, -0.6f, 0}, 1.0f, hit));
        EXPECT_EQ(hit.body, front);
        EXPECT_NE(hit.body, behind);
        EXPECT_NEAR(std::abs(hit.point.x - 2.0f), 0.5f, kTol);  // on the front cell's near face
    }
}

TEST(Raycast, LineOfSightFindsTheCharacterOrTheCellBetween) {
    // Someone at (0, 0) looks along +x at a character in column 4, as long as the distance
    // between them. Whatever is nearer wins: the character, or a cell standing between.
    struct Case {
        std::optional<int> cellBetween;
        bool seesCharacter;
    };
    const Case cases[] = {{std::nullopt, true}, {2, false}, {1, false}, {3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cellBetween.value_or(-1));
        CollisionWorld world;
        addRow(world, -1, 6, 1);
        CharacterMover looker(world, characterAt(cellCentre(0, 0)));
        CharacterMover target(world, characterAt(cellCentre(4, 0)));
        BodyId between;
        if (k.cellBetween) between = addCell(world, *k.cellBetween, 0);
        addCell(world, 6, 0);  // a wall behind the target
        const glm::vec3 from = looker.position() + glm::vec3(0, 0.3f, 0);
        const float length = glm::distance(looker.position(), target.position());
        RayHit hit;
        ASSERT_TRUE(world.raycast(from, {1, 0, 0}, length, hit));  // starts inside the looker
        if (k.seesCharacter) {
            EXPECT_EQ(hit.body, target.body());
            // 0.3 above the target's centre the ray meets the upper cap of its capsule.
            const float capCentreBelow = 0.3f - (0.5f * kCharHeight - kCharRadius);
            const float depth =
                std::sqrt(kCharRadius * kCharRadius - capCentreBelow * capCentreBelow);
            EXPECT_NEAR(hit.distance, 4.0f - depth, 2e-3f);
        } else {
            EXPECT_EQ(hit.body, between);
        }
    }
}

TEST(Raycast, TriggersDisabledBodiesAndMaskedLayersAreNotHit) {
    CollisionWorld world;
    const BodyId far = addCell(world, 4, 0);
    addTrigger(world, Shape::box({1, 1, 1}), cellCentre(1, 0));
    const BodyId off = addCell(world, 2, 0);
    world.setEnabled(off, false);
    const BodyId masked = addCell(world, 3, 0, /*layer*/ 5);
    RayHit hit;
    ASSERT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 10.0f, hit, kAllLayers & ~layerBit(5)));
    EXPECT_EQ(hit.body, far);
    ASSERT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.body, masked);
    EXPECT_FALSE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 10.0f, hit, layerBit(7)));
    world.setEnabled(off, true);
    ASSERT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.body, off);
}

TEST(Raycast, AMaskLeavesOutTheCastersOwnCapsule) {
    // A ray that starts outside the caster's capsule and passes through it: without the mask the
    // capsule is the first hit, with the caster's layer left out the cell behind it is.
    CollisionWorld world;
    constexpr std::uint32_t kCasterLayer = 3;
    CharacterMover caster(world, characterAt(cellCentre(1, 0), kCasterLayer));
    const BodyId cell = addCell(world, 3, 0);
    const glm::vec3 from = cellCentre(0, 0);
    RayHit hit;
    ASSERT_TRUE(world.raycast(from, {1, 0, 0}, 3.0f, hit));
    EXPECT_EQ(hit.body, caster.body());
    ASSERT_TRUE(world.raycast(from, {1, 0, 0}, 3.0f, hit, ~layerBit(kCasterLayer)));
    EXPECT_EQ(hit.body, cell);
}

TEST(Raycast, RespectsItsLengthAndMovedBodies) {
    CollisionWorld world;
    const BodyId cell = addCell(world, 2, 0);
    RayHit hit;
    EXPECT_FALSE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 1.49f, hit));
    EXPECT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 1.51f, hit));
    EXPECT_FALSE(world.raycast(cellCentre(0, 0), {0, 0, 0}, 5.0f, hit));
    // A move is seen at once, without waiting for a step.
    world.setTransform(cell, cellCentre(5, 0), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 1.51f, hit));
    ASSERT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 5.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

TEST(Raycast, HitsSpheresAndCapsulesOnTheirSurface) {
    struct Case {
        Shape shape;
        float expected;  // distance from the origin at x = 0 to the shape centred at x = 3
    };
    const Case cases[] = {{Shape::sphere(0.5f), 2.5f},
                          {Shape::capsule(0.25f, 1.0f), 2.75f},
                          {Shape::box({0.4f, 2.0f, 2.0f}), 2.8f}};
    for (const Case& k : cases) {
        CollisionWorld world;
        BodyDef def;
        def.shape = k.shape;
        def.position = {3, 0, 0};
        const BodyId id = world.createBody(def);
        RayHit hit;
        ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 5.0f, hit));
        EXPECT_EQ(hit.body, id);
        EXPECT_NEAR(hit.distance, k.expected, 0.01f);
    }
}

TEST(Raycast, BoundsHoldTheShapeAndFollowMovesAndSwitches) {
    CollisionWorld world;
    const BodyId cell = addCell(world, 2, 1);
    glm::vec3 lo, hi;
    ASSERT_TRUE(world.bounds(cell, lo, hi));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(lo[axis], cellCentre(2, 1)[axis] - 0.5f);
        EXPECT_GE(hi[axis], cellCentre(2, 1)[axis] + 0.5f);
        EXPECT_LT(hi[axis] - lo[axis], 1.1f);  // room to spare, not a different box
    }
    world.setTransform(cell, cellCentre(6, 1), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(world.bounds(cell, lo, hi));
    EXPECT_NEAR(0.5f * (lo.x + hi.x), 6.0f, kTol);
    world.setEnabled(cell, false);
    EXPECT_FALSE(world.bounds(cell, lo, hi));
    world.destroyBody(cell);
    EXPECT_FALSE(world.bounds(cell, lo, hi));
}

TEST(Raycast, RayMayHitAnswersTheObviousCases) {
    // A character standing on a row of cells at column 4; rays from column 1 at its height.
    CollisionWorld world;
    addRow(world, 0, 6, 1);
    CharacterMover hero(world, characterAt(cellCentre(4, 0)));
    const BodyId trigger = addTrigger(world, Shape::box({1, 1, 1}), cellCentre(2, 0));
    const glm::vec3 from = cellCentre(1, 0) + glm::vec3(0, 0.3f, 0);
    struct Case {
        glm::vec3 origin, dir;
        float length;
        bool expected;
    };
    const Case cases[] = {
        {from, {1, 0, 0}, 3.0f, true},                   // towards it, long enough
        {from, {2, 0, 0}, 3.0f, true},                   // any length of direction
        {from, {-1, 0, 0}, 3.0f, false},                 // the other way
        {from, {1, 0, 0}, 2.5f, false},                  // stops short of the capsule
        {from + glm::vec3(0, 1, 0), {1, 0, 0}, 3.0f, false},  // the row above
        {from + glm::vec3(0, -2, 0), {1, 0, 0}, 3.0f, false},  // a row below
        {from, {1, 0, 0}, 0.0f, false},                  // no length
        {from, {0, 0, 0}, 3.0f, false},                  // no direction
        {cellCentre(4, 3), {0, 1, 0}, 3.5f, true},       // from below, through the floor
        {cellCentre(4, 3), {0, 1, 0}, 2.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.origin.x << "," << k.origin.y << " dir " << k.dir.x
                                        << "," << k.dir.y << " length " << k.length);
        EXPECT_EQ(world.rayMayHit(hero.body(), k.origin, k.dir, k.length), k.expected);
    }
    // Bodies a ray never hits: a trigger, a masked layer, a switched-off body.
    EXPECT_FALSE(world.rayMayHit(trigger, from, {1, 0, 0}, 3.0f));
    EXPECT_FALSE(world.rayMayHit(hero.body(), from, {1, 0, 0}, 3.0f, ~layerBit(0)));
    hero.setEnabled(false);
    EXPECT_FALSE(world.rayMayHit(hero.body(), from, {1, 0, 0}, 3.0f));
}

TEST(Raycast, ARayThatHitsABodyAlwaysMayHitIt) {
    // Random rays through a small level of cells, turned and scaled bodies of every shape and
    // a character: whenever a cast reports a body, rayMayHit says it may hit that body; and it
    // rules out most bodies for most rays, or it would save nothing.
    CollisionWorld world;
    std::vector<BodyId> bodies;
    for (int c = 0; c <= 8; ++c) {
        bodies.push_back(addCell(world, c, 4));
        if (c % 3 == 0) bodies.push_back(addCell(world, c, 2));
    }
    BodyDef def;
    def.shape = Shape::sphere(0.4f);
    def.position = {2.5f, -1.0f, 0.0f};
    bodies.push_back(world.createBody(def));
    def.shape = Shape::capsule(0.25f, 1.2f);
    def.position = {6.3f, -0.7f, 0.1f};
    def.rotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 0.2f, 1.0f)));
    bodies.push_back(world.createBody(def));
    def.shape = Shape::box({0.3f, 1.5f, 0.8f});
    def.position = {4.2f, -2.6f, -0.2f};
    bodies.push_back(world.createBody(def));
    CharacterMover hero(world, characterAt(cellCentre(5, 3)));
    bodies.push_back(hero.body());

    std::uint32_t state = 12345u;
    const auto uniform = [&](float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * float(state >> 8) / float(1u << 24);
    };
    int casts = 0, hits = 0, ruledOut = 0, asked = 0;
    for (int i = 0; i < 4000; ++i) {
        const glm::vec3 origin(uniform(-1, 9), uniform(-5, 1), uniform(-0.6f, 0.6f));
        // Half the rays level, as the characters' lines of sight are.
        glm::vec3 dir(uniform(-1, 1), i % 2 ? 0.0f : uniform(-1, 1), i % 4 ? 0.0f : uniform(-1, 1));
        const float length = uniform(0.2f, 10.0f);
        ++casts;
        RayHit hit;
        const bool any = world.raycast(origin, dir, length, hit);
        for (const BodyId body : bodies) {
            const bool may = world.rayMayHit(body, origin, dir, length);
            ++asked;
            if (!may) ++ruledOut;
            if (any && hit.body == body) {
                ++hits;
                EXPECT_TRUE(may) << "ray " << i << " from " << origin.x << "," << origin.y << ","
                                 << origin.z << " along " << dir.x << "," << dir.y << "," << dir.z
                                 << " length " << length;
            }
        }
    }
    EXPECT_GT(hits, casts / 4);
    EXPECT_GT(ruledOut, asked / 2);
}

}  // namespace
