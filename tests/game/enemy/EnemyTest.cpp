#include "game/enemy/Enemy.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace enemy_test {
namespace {

using Dir = Enemy::Dirrects;

struct EnemyTest : EnemyWorld {};

// Two floors joined by a stairs shaft in column 3: the player on the upper floor, far left.
const std::vector<std::string> kTwoFloors = {
    "X       X", "X  s    X", "XXXsXXXXX", "X  s    X", "XXXXXXXXX",
};

TEST_F(EnemyTest, StandsStillUntilItsFirstSearchDeliversThenWalksThePathAndKillsOnTouch) {
    world(kTwoFloors);
    CharContr* hero = characterInCell(1, 1);
    frames(2);
    Enemy* enemy = enemyInCell(7, 3);
    const float startX = enemy->gameObject()->position().x;

    // The placeholder path counts as none: the enemy stands until the search delivers.
    int waited = 0;
    while (enemy->myPath && enemy->myPath->PathWeight >= Enemy::kNoPathWeight) {
        ASSERT_LT(waited++, 30);
        frames(1);
        if (enemy->myPath && enemy->myPath->PathWeight >= Enemy::kNoPathWeight) {
            EXPECT_FLOAT_EQ(enemy->gameObject()->position().x, startX);
        }
    }
    EXPECT_GT(waited, 1);  // the search takes frames: several vertices a frame
    const std::vector<std::string> path = *enemy->myPATH;
    EXPECT_EQ(path, (std::vector<std::string>{"0703", "0603", "0503", "0403", "0303", "0302",
                                              "0301", "0201", "0101"}));
    EXPECT_EQ(enemy->myPATH.get(), &enemy->myPath->Path);  // the very list of the path

    // It goes through the cells of the path in order, climbing the shaft, up to the player.
    std::vector<std::string> visited = {Enemy::PosToString(enemy->MyPosition())};
    ASSERT_TRUE(runUntil(
        [&] {
            const std::string here = Enemy::PosToString(enemy->MyPosition());
            if (here != visited.back()) visited.push_back(here);
            return hero->iDie;
        },
        900));
    EXPECT_EQ(visited, std::vector<std::string>(path.begin(), path.end() - 1));

    // The catch: the player dies, the enemy plays its sound and is not harmed.
    EXPECT_EQ(count("die", "who", "player"), 1);
    EXPECT_EQ(count("die", "who", "enemy"), 0);
    EXPECT_FALSE(enemy->iWillBeeDie);
    bool crack = false;
    for (const auto& e : events("sound"))
        crack |= e.text("name") == "\u0421rack" && e.text("object") == "Enemy";
    EXPECT_TRUE(crack);
    seconds(3);
    EXPECT_TRUE(enemy->isAlive());
    EXPECT_EQ(enemy->direct, Dir::None);  // the player's death stops every enemy
}

TEST_F(EnemyTest, AnEnemyThatFellOffItsPathStandsUntilASearchFromWhereItIsDelivers) {
    // The way down to the player is the stairs in column 3; the floor under the enemy gives way
    // on the way there and drops it into the lower floor's part walled off from the player.
    world({
        "X        X",
        "X  s     X",
        "XXXsXXXXXX",
        "X  sX    X",
        "XXXXXXXXXX",
    });
    characterInCell(1, 3);
    Enemy* enemy = enemyInCell(8, 1);
    ASSERT_TRUE(runUntil([&] { return enemy->gameObject()->position().x < 7.1f; }, 300));
    ASSERT_FALSE(enemy->myPATH->empty());
    ASSERT_EQ(enemy->myPATH->back(), "0103");  // on its way to the player
    engine.findByPath("Cell7_2")->getComponent<engine::BoxCollider>()->setEnabled(false);
    LevelGenerator::cubes[2][7] = U' ';
    LevelGenerator::MyGraph = std::make_shared<Graph>();
    BuildWholeGraph(*LevelGenerator::MyGraph, LevelGenerator::cubes);

    ASSERT_TRUE(
        runUntil([&] { return enemy->MyPosition().y == 3 && enemy->e_contr->isGrounded(); }, 300));
    const float x = enemy->gameObject()->position().x;
    seconds(2);
    EXPECT_EQ(enemy->direct, Dir::None);
    EXPECT_FLOAT_EQ(enemy->gameObject()->position().x, x);
    EXPECT_FALSE(enemy->myPath);  // searches from where it stands find no way to the player
    EXPECT_TRUE(enemy->myPATH->empty());
}

TEST_F(EnemyTest, CreationCountsPlaysItsSoundAndReportsTheRelease) {
    world({"X      X", "XXXXXXXX"}, false);
    characterInCell(1, 0);
    struct Case {
        bool bomb;
        const char* sound;
    };
    for (const Case& k : {Case{false, "Enemy2"}, Case{true, "Enemy1"}}) {
        SCOPED_TRACE(k.sound);
        const int32_t before = Enemy::EnemyCount;
        trace.clear();
        Enemy* enemy = enemyInCell(5, 0, k.bomb);
        EXPECT_EQ(Enemy::EnemyCount, before + 1);
        EXPECT_EQ(enemy->myPath->PathWeight, Enemy::kPlaceholderPathWeight);
        auto shots = events("sound");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].text("name"), k.sound);
        EXPECT_DOUBLE_EQ(std::get<double>(*shots[0].field("volume")), 1.0);
        EXPECT_EQ(shots[0].number("priority"), 129);
        auto released = events("enemy");
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(released[0].text("what"), "released");
        EXPECT_EQ(released[0].number("col"), 5);
        EXPECT_EQ(released[0].number("row"), 0);
    }
}

TEST_F(EnemyTest, FollowsItsPathByTheVertexNames) {
    LevelGenerator::cubes.assign(10, std::u32string(10, U' '));
    characterInCell(8, 8);
    struct Case {
        int col, row;
        float weight;
        Dir expected;
    };
    const Case cases[] = {
        {3, 5, 2.f, Dir::Right},                           // 0305 -> 0405
        {4, 5, 2.f, Dir::Up},                              // 0405 -> 0404
        {4, 4, 2.f, Dir::None},                            // the last cell of the path
        {2, 5, 2.f, Dir::None},                            // not on the path (it fell)
        {3, 5, Enemy::kNoPathWeight, Dir::None},           // too heavy: no path
        {3, 5, Enemy::kPlaceholderPathWeight, Dir::None},  // the placeholder of a new enemy
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row << " weight " << k.weight);
        Enemy* enemy = enemyInCell(k.col, k.row);
        enemy->iCanStartAlgoritmA = false;  // as if a search were running
        enemy->myPath =
            std::make_shared<PathInfo>(std::vector<std::string>{"0305", "0405", "0404"}, k.weight);
        frames(1);
        EXPECT_EQ(enemy->direct, k.expected);
        engine::destroy(enemy->gameObject());
        frames(1);
    }
}

struct SightCase {
    const char* name;
    int playerCol, playerRow;
    bool wall;
    Enemy::Dirrects expected;
};
struct EnemySightTest : EnemyWorld, ::testing::WithParamInterface<SightCase> {};

TEST_P(EnemySightTest, SeesThePlayerAlongItsOwnHeightEvenWithoutAPath) {
    const SightCase& k = GetParam();
    world({"X       X", k.wall ? "X    X  X" : "X       X", "XXXXXXXXX", "X       X", "XXXXXXXXX"},
          false);
    characterInCell(k.playerCol, k.playerRow);
    Enemy* enemy = enemyInCell(3, 1);
    frames(2);
    EXPECT_EQ(enemy->direct, k.expected);
}

INSTANTIATE_TEST_SUITE_P(Sight, EnemySightTest,
                         ::testing::Values(SightCase{"right", 7, 1, false, Dir::Right},
                                           SightCase{"left", 1, 1, false, Dir::Left},
                                           SightCase{"behindStone", 7, 1, true, Dir::None},
                                           SightCase{"aFloorBelow", 7, 3, false, Dir::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ReadsItsCellWithHalvesToEvenAndItsReferencePoint) {
    LevelGenerator::cubes.assign(6, std::u32string(6, U' '));
    Enemy* enemy = enemyInCell(0, 0);
    struct Case {
        float x, y;
        int col, row;
    };
    for (const Case& k : {Case{2.5f, -4.49f, 2, 4}, Case{3.5f, -4.49f, 4, 4},
                          Case{1.f, -4.81f, 1, 5}, Case{1.f, -4.79f, 1, 4}}) {
        enemy->gameObject()->setPosition({k.x, k.y, 0.f});
        EXPECT_EQ(enemy->MyPosition(), (GridPos{k.col, k.row})) << k.x << "," << k.y;
    }
}

TEST_F(EnemyTest, FallsFasterByAFifthEveryFrameFromTheGroundPush) {
    world({"X     X", "X     X", "XXXXXXX", "XXXXXXX"}, false);
    characterInCell(1, 0);
    Enemy* enemy = enemyInCell(4, 1);
    frames(10);
    EXPECT_FLOAT_EQ(enemy->gravityForce, Enemy::kGroundPush);
    EXPECT_TRUE(enemy->e_contr->isGrounded());

    // The floor goes: speeds of successive frames, whatever the frame time.
    engine.findByPath("Cell4_2")->getComponent<engine::BoxCollider>()->setEnabled(false);
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        engine.runFrame(i % 2 ? kFrame : 2 * kFrame);
        speeds.push_back(enemy->gravityForce);
    }
    const std::vector<float> expected = {-0.01f, -0.21f, -0.41f, -0.61f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5f) << i;
}

TEST_F(EnemyTest, MovesByItsDirectionWithTheCentringAndStairsRules) {
    LevelGenerator::cubes.assign(10, std::u32string(10, U' '));
    characterInCell(8, 8);
    struct Case {
        const char* name;
        int stairs;
        engine::Vec2 expected;  // the velocity as a direction
        bool gravity;
    };
    // 0.1 left of its column's centre, asked to go up.
    const Case cases[] = {
        {"climbing", 1, glm::normalize(engine::Vec2(0.1f, 1.f)), false},
        {"no stairs: slides to the centre", 0, {1.f, 0.f}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Enemy* enemy = enemyInCell(4, 5);
        enemy->gameObject()->setPosition({3.9f, -5.49f, 0.f});
        enemy->iCanStartAlgoritmA = false;
        enemy->myPath = std::make_shared<PathInfo>(std::vector<std::string>{"0405", "0404"}, 1.f);
        enemy->CollisionWithStairs = k.stairs;
        const engine::Vec3 before = enemy->gameObject()->position();
        frames(1);
        EXPECT_EQ(enemy->direct, Dir::Up);
        const engine::Vec3 moved = enemy->gameObject()->position() - before;
        const float step = enemy->MoveSpeed * static_cast<float>(kFrame);
        EXPECT_NEAR(moved.x, k.expected.x * step, 1e-4f);
        if (k.gravity) {
            EXPECT_LT(moved.y, 0.f);
        } else {
            EXPECT_NEAR(moved.y, k.expected.y * step, 1e-4f);
        }
        EXPECT_EQ(enemy->e_animat->getBool("stairmove"), k.stairs > 0);
        engine::destroy(enemy->gameObject());
        frames(1);
    }
}

// Touching the player from any side catches it: from above and from below as from the sides.
// A cell between the two, or the gap between two diagonal neighbours, keeps them apart. A pit
// one cell wide in column 3 of a floor, and a sealed tunnel under the floor; the enemy's feet
// rest on the pit's floor at y -1.49 (its head 0.8 higher), the player's feet are 0.49 below its
// position and its head 0.41 above.
struct TouchCase {
    const char* name;
    engine::Vec3 enemy;   // the enemy's feet
    engine::Vec3 player;  // the player's position
    bool caught;
    friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};
const TouchCase kTouchCases[] = {
    {"the player stands on the head of the enemy in its pit", {3.f, -1.49f, 0.f}, {3.f, -0.18f, 0.f},
     true},
    {"the enemy drops onto the head of the player in the pit", {3.f, 0.1f, 0.f}, {3.f, -1.f, 0.f},
     true},
    {"the player on the floor above the enemy in the tunnel below it", {3.f, -3.49f, 0.f},
     {3.f, 0.f, 0.f}, false},
    {"the player at the pit's rim, the enemy in the pit", {3.f, -1.49f, 0.f}, {2.45f, 0.f, 0.f},
     false},
    {"the enemy at the pit's rim, the player in the pit against its wall", {2.45f, -0.49f, 0.f},
     {2.82f, -1.f, 0.f}, false},
};

struct EnemyTouchTest : EnemyWorld, ::testing::WithParamInterface<TouchCase> {};

TEST_P(EnemyTouchTest, CatchesFromAboveAndBelowButNotThroughACellOrAcrossACorner) {
    const TouchCase& k = GetParam();
    world({"X       X", "XXX XXXXX", "XXXXXXXXX", "X       X", "XXXXXXXXX"}, false);
    CharContr* hero = character(k.player.x, k.player.y);
    Enemy* enemy = enemyInCell(0, 0);
    enemy->gameObject()->setPosition(k.enemy);
    enemy->MoveSpeed = 0.f;  // it stays where it was put, gravity apart
    seconds(1.5);
    const engine::Vec3 p = hero->gameObject()->position(), e = enemy->gameObject()->position();
    EXPECT_EQ(hero->iDie, k.caught) << "player at " << p.x << ", " << p.y << "; enemy at " << e.x
                                    << ", " << e.y;
    EXPECT_EQ(count("die", "who", "player"), k.caught ? 1 : 0);
    EXPECT_FALSE(enemy->iWillBeeDie);
}

INSTANTIATE_TEST_SUITE_P(Sides, EnemyTouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(EnemyTest, DieTwiceIsOneDeathAndOneDecrementTwoSecondsAfterTheFirst) {
    world({"X      X", "XXXXXXXX"}, false);
    characterInCell(1, 0);
    engine::Ref<Enemy> enemy = enemyInCell(5, 0);
    frames(2);
    ASSERT_EQ(Enemy::EnemyCount, 2);

    const double first = engine.time();
    enemy->Die();
    seconds(0.5);
    enemy->Die();
    EXPECT_EQ(count("die", "who", "enemy"), 1);
    EXPECT_FALSE(enemy->gameObject()
                     ->find(Enemy::kTouchChild)
                     ->getComponent<engine::BoxCollider>()
                     ->enabled());

    double dropped = -1.0;
    ASSERT_TRUE(runUntil([&] {
        if (dropped < 0 && Enemy::EnemyCount == 1) dropped = engine.time();
        return !enemy;
    }));
    EXPECT_EQ(Enemy::EnemyCount, 1);
    EXPECT_NEAR(dropped - first, Enemy::kDeathTime, kFrame + 1e-9);
    EXPECT_EQ(count("enemy", "what", "gone"), 1);
}

TEST_F(EnemyTest, StandsStillWhileThePlayerIsDead) {
    world({"X      X", "XXXXXXXX"}, false);
    CharContr* hero = characterInCell(1, 0);
    Enemy* enemy = enemyInCell(5, 0);
    frames(2);
    ASSERT_EQ(enemy->direct, Dir::Left);
    hero->Die();
    frames(2);
    const float x = enemy->gameObject()->position().x;
    frames(30);
    EXPECT_EQ(enemy->direct, Dir::None);
    EXPECT_FLOAT_EQ(enemy->gameObject()->position().x, x);
}

}  // namespace
}  // namespace enemy_test
