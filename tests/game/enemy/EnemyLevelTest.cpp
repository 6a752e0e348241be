// Enemies in a placed level: released by digging, chasing through the graph the level builds,
// dying in its lava and on its spikes, and bomb enemies blowing its cells away.

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/input/Input.h"
#include "game/player/Danger.h"
#include "tests/game/enemy/EnemyLevel.h"

namespace enemy_test {
namespace {

struct EnemyLevelTest : EnemyLevel {};

TEST_F(EnemyLevelTest, ADugOutEnemyWaitsForItsSearchThenClimbsTheStairsAndCatchesThePlayer) {
    // Digging (2, 0) opens the stairs below (3, 0) and the hollows at their foot, with the enemy.
    CharContr* hero = nullptr;
    Enemy* enemy = letOut("enemy-stairs.txt", hero);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->MyPosition(), (GridPos{8, 2}));
    EXPECT_EQ(count("enemy", "what", "released"), 1);

    // No path at first (the graph still has the cells in it): the enemy stands.
    const float x = enemy->gameObject()->position().x;
    ASSERT_TRUE(runUntil(
        [&] { return enemy->myPath && enemy->myPath->PathWeight < Enemy::kNoPathWeight; }, 120));
    EXPECT_NEAR(enemy->gameObject()->position().x, x, 1e-4f);
    EXPECT_EQ(*enemy->myPATH, (std::vector<std::string>{"0802", "0702", "0602", "0502", "0402",
                                                        "0302", "0301", "0300", "0200", "0100"}));

    ASSERT_TRUE(runUntil([&] { return hero->iDie; }, 900));
    EXPECT_EQ(enemy->MyPosition(), (GridPos{2, 0}));
    EXPECT_FALSE(enemy->iWillBeeDie);
    EXPECT_EQ(count("die", "who", "player"), 1);
}

TEST_F(EnemyLevelTest, AnEnemyThatSeesThePlayerGoesStraightAtItWithoutAPath) {
    CharContr* hero = nullptr;
    Enemy* enemy = letOut("enemy-sight.txt", hero);
    ASSERT_TRUE(enemy);
    frames(1);
    const float x = enemy->gameObject()->position().x;
    frames(3);
    EXPECT_LT(enemy->gameObject()->position().x, x);  // on its way already
    EXPECT_GE(enemy->myPath ? enemy->myPath->PathWeight : Enemy::kPlaceholderPathWeight,
              Enemy::kNoPathWeight);
    ASSERT_TRUE(runUntil([&] { return hero->iDie; }, 300));
}

TEST_F(EnemyLevelTest, AnEnemyDiesInTheLavaOfTheFloorWithTheFlame) {
    CharContr* hero = nullptr;
    engine::Ref<Enemy> enemy = letOut("enemy-lava.txt", hero);
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(runUntil([&] { return enemy->iWillBeeDie; }, 300));
    EXPECT_EQ(enemy->MyPosition().y, 0);
    EXPECT_LE(std::abs(enemy->MyPosition().x - 5), 1);  // over the lava, or at its edge
    auto* flame = cellAt(5, 1)
                      ->gameObject()
                      ->find("Lava/FlameEffect")
                      ->getComponent<engine::ParticleSystem>();
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_EQ(count("sound", "name", "Flame"), 1);
    seconds(1.1);
    EXPECT_FALSE(flame->isPlaying());
    ASSERT_TRUE(runUntil([&] { return !enemy; }, 120));
    EXPECT_FALSE(hero->iDie);
    EXPECT_EQ(Enemy::EnemyCount, 1);
}

TEST_F(EnemyLevelTest, AnEnemyDiesOnTheSpikesItsCellLeft) {
    CharContr* hero = nullptr;
    engine::Ref<Enemy> enemy = letOut("enemy-spikes.txt", hero);  // the dig: the spikes' cell
    EXPECT_EQ(gridAt(2, 0), U'p');
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(runUntil([&] { return enemy->iWillBeeDie; }, 300));
    EXPECT_EQ(enemy->MyPosition(), (GridPos{3, 0}));
    EXPECT_EQ(count("sound", "name", "Ships"), 1);
    EXPECT_EQ(count("die", "who", "enemy"), 1);
    EXPECT_FALSE(hero->iDie);
}

TEST_F(EnemyLevelTest, ABombEnemyCaughtUpWithThePlayerBlowsItAndTheDirtAroundAway) {
    CharContr* hero = nullptr;
    engine::Ref<EnemyBomb> bomb = letOut<EnemyBomb>("enemy-bomb.txt", hero);
    ASSERT_TRUE(bomb);
    ASSERT_TRUE(runUntil([&] { return bomb->iWillBeeDie; }, 300));
    const double lit = engine.time();
    EXPECT_FALSE(hero->iDie);
    ASSERT_TRUE(runUntil([&] { return !bomb; }, 120));
    EXPECT_TRUE(hero->iDie);
    EXPECT_NEAR(firstTime("die", "who", "player") - lit,
                EnemyBomb::kFuseTime + EnemyBomb::kBlastDelay, 1.0 / 60.0 + 0.02);
    frames(2);
    // The dirt under both goes as in a bomb's blast; stone stays.
    EXPECT_EQ(gridAt(1, 1), U' ');
    EXPECT_EQ(gridAt(2, 1), U' ');
    EXPECT_EQ(gridAt(3, 1), U'X');
    EXPECT_EQ(gridAt(0, 0), U'X');
    EXPECT_EQ(Enemy::EnemyCount, 1);
}

TEST_F(EnemyLevelTest, TheMouseMinerSensesTheLavaAheadAndNobodyElseDoes) {
    for (Chars who : {Chars::MouseMiner, Chars::Miner}) {
        SCOPED_TRACE(static_cast<int>(who));
        CharContr* hero = play("enemy-danger.txt", who);
        engine::GameObject* danger = cellAt(5, 1)->gameObject()->find("Danger");
        auto* glow = danger->getComponent<engine::ParticleSystem>();
        frames(3);
        EXPECT_FALSE(glow->isPlaying());  // 4 cells away, one down
        engine::Input::setAxis("Horizontal", 1.f);
        ASSERT_TRUE(runUntil([&] { return hero->gameObject()->position().x > 2.7f; }, 120));
        engine::Input::setAxis("Horizontal", 0.f);
        frames(3);
        const float d = glm::distance(hero->gameObject()->position(), danger->position());
        ASSERT_LT(d, Danger::kDistanceDanger);
        EXPECT_EQ(glow->isPlaying(), who == Chars::MouseMiner);
        EXPECT_EQ(danger->activeSelf(), who == Chars::MouseMiner);
        std::filesystem::remove(dir.file("assets/1.txt"));
    }
}

}  // namespace
}  // namespace enemy_test
