#include <optional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

using PhysicsQueryTest = PhysicsScene;

std::string hitName(const Vec3& origin, const Vec3& dir, float length,
                    LayerMask mask = kAllLayers) {
    RaycastHit hit;
    if (!Physics::raycast(origin, dir, length, hit, mask)) return "nothing";
    return hit.gameObject()->name();
}

TEST_F(PhysicsQueryTest, NeighbourRaysAlongACellsOwnAxesFindTheNeighboursOnly) {
    // Cell (3, 3) with neighbours to the right and below; left and above are open. A second
    // cell, (6, 3), is turned to face upwards: its own up and down point out of the level.
    auto* centre = cell(3, 3);
    cell(4, 3);
    cell(3, 4);
    cell(3, 2)->setActive(false);  // a cell already gone
    auto* turned = cell(6, 3);
    turned->setRotation(glm::angleAxis(glm::radians(-90.f), Vec3(1, 0, 0)));
    for (auto [c, r] : {std::pair{5, 3}, {7, 3}, {6, 2}, {6, 4}}) cell(c, r);
    frames(1);

    struct Case {
        GameObject* from;
        Vec3 localDir;
        std::string expected;
    };
    const Case cases[] = {
        {centre, {0, 1, 0}, "nothing"},       {centre, {0, -1, 0}, cellName(3, 4)},
        {centre, {-1, 0, 0}, "nothing"},      {centre, {1, 0, 0}, cellName(4, 3)},
        {turned, {0, 1, 0}, "nothing"},       {turned, {0, -1, 0}, "nothing"},
        {turned, {-1, 0, 0}, cellName(5, 3)}, {turned, {1, 0, 0}, cellName(7, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from->name() + " " + std::to_string(k.localDir.x) + "," +
                     std::to_string(k.localDir.y));
        const Vec3 dir = glm::normalize(k.from->transformDirection(k.localDir));
        EXPECT_EQ(hitName(k.from->position(), dir, 1.0f), k.expected);
    }
}

TEST_F(PhysicsQueryTest, DigRayHitsTheCellInFrontInTheCharactersOwnRow) {
    // A character in cell (2, 0) on the floor of row 1, cells on both sides of it and under
    // those. The dig ray: 0.5 above its feet, along (forward 1, down 0.6), reach 1.
    row(0, 4, 1);
    cell(1, 0);
    cell(3, 0);
    auto* hero = character("Hero", 2, 0);
    frames(5);
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        hero->lookAlong({facing, 0, 0});
        const Vec3 dir = glm::normalize(hero->transformDirection({0, -0.6f, 1}));
        const Vec3 origin = hero->position() + Vec3(0, 0.5f, 0);
        EXPECT_EQ(hitName(origin, dir, 1.0f), cellName(facing > 0 ? 3 : 1, 0));
    }
}

TEST_F(PhysicsQueryTest, LineOfSightFindsThePlayerOrTheCellBetweenWhicheverIsNearer) {
    struct Case {
        std::optional<int> cellBetween;
        std::string expected;
    };
    const Case cases[] = {{std::nullopt, "Player"}, {1, cellName(1, 0)}, {3, cellName(3, 0)}};
    row(-1, 7, 1);
    cell(7, 0);  // a wall behind the player
    auto* enemy = character("Enemy", 0, 0);
    enemy->addComponent<BoxCollider>()->setSize({0.6f, 0.9f, 0.6f});  // the enemy's own box
    enemy->getComponent<BoxCollider>()->setCenter({0, 0.45f, 0});
    auto* player = character("Player", 4, 0);
    frames(5);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        GameObject* between = k.cellBetween ? cell(*k.cellBetween, 0) : nullptr;
        frames(1);
        const Vec3 from = enemy->position() + Vec3(0, 0.3f, 0);
        const float length = glm::distance(enemy->position(), player->position());
        EXPECT_EQ(hitName(from, {1, 0, 0}, length), k.expected);
        // Looking the other way finds neither.
        EXPECT_EQ(hitName(from, {-1, 0, 0}, length), "nothing");
        if (between) destroy(between);
        frames(1);
    }
}

TEST_F(PhysicsQueryTest, TriggersAreNotHitAndAMaskLeavesOutTheCastersLayer) {
    constexpr int kCasterLayer = 3;
    auto* hero = character("Hero", 1, 0);
    hero->setLayer(kCasterLayer);
    auto* gold = GameObject::create("Gold");
    gold->setPosition({3, 0, 0});
    gold->addComponent<BoxCollider>()->setTrigger(true);
    cell(5, 0);
    frames(2);                     // the layer reaches the world with the next physics step
    const Vec3 from{0, -0.2f, 0};  // outside the hero's capsule, aiming through it
    EXPECT_EQ(hitName(from, {1, 0, 0}, 10.0f), "Hero");
    EXPECT_EQ(hitName(from, {1, 0, 0}, 10.0f, ~layerBit(kCasterLayer)), cellName(5, 0));
}

TEST_F(PhysicsQueryTest, LineOfSightWithTheReachTestAnswersAsTheCastAlone) {
    // Whether the first hit of a level sight ray is the player, asked plainly (cast, compare)
    // and with rayMayHit first (cast only when the player's collider may be hit), from
    // watchers in every row, column and facing around a player with a trigger of its own and
    // a child's box, which are never the player's hit: both answers agree everywhere.
    for (int r = 1; r <= 5; r += 2) row(0, 10, r);
    cell(7, 2);
    auto* player = character("Player", 4, 2);
    player->addComponent<BoxCollider>()->setTrigger(true);
    auto* shield = GameObject::create("Shield", player);
    shield->setLocalPosition({1.0f, 0.5f, 0.0f});
    shield->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    frames(3);
    const auto plain = [&](const Vec3& from, const Vec3& dir, float length) {
        RaycastHit hit;
        return Physics::raycast(from, dir, length, hit) && hit.gameObject() == player;
    };
    const auto skipping = [&](const Vec3& from, const Vec3& dir, float length) {
        return Physics::rayMayHit(from, dir, length, *player) && plain(from, dir, length);
    };
    int seen = 0, skipped = 0;
    for (int r = 0; r <= 4; ++r) {
        for (int c = 1; c <= 9; ++c) {
            for (float lift : {0.1f, 0.3f, 0.55f, 0.85f}) {
                const Vec3 from(float(c), float(-r) - 0.49f + lift, 0.0f);
                const float length = glm::distance(from, player->position());
                for (const Vec3 dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0)}) {
                    SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y
                                                    << " dir " << dir.x);
                    const bool expected = plain(from, dir, length);
                    EXPECT_EQ(skipping(from, dir, length), expected);
                    seen += expected;
                    skipped += !Physics::rayMayHit(from, dir, length, *player);
                }
            }
        }
    }
    EXPECT_GT(seen, 4);
    EXPECT_GT(skipped, 200);
    // The child's box and the trigger are not the player's own solid colliders.
    player->getComponent<CharacterController>()->setEnabled(false);
    frames(1);
    EXPECT_FALSE(Physics::rayMayHit({0, -1.7f, 0}, {1, 0, 0}, 9.0f, *player));
}

}  // namespace
