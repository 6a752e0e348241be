#include "game/enemy/EnemyBomb.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace enemy_test {
namespace {

struct EnemyBombTest : EnemyWorld {
    // One open floor; the graph is left out, so enemies move only on sight.
    void corridor() { world({"X          X", "XXXXXXXXXXXX"}, false); }

    // Game times of the trace's bangs of bomb enemies, in order.
    std::vector<double> bangs() const {
        std::vector<double> out;
        for (const auto& e : events("bomb"))
            if (e.text("what") == "bang" && e.text("kind") == "bomb-enemy") out.push_back(e.t);
        return out;
    }
};

// Physics steps fall every 0.02 s of game time and frames every 1/60 s: a moment measured in
// frames is known to within a frame and a step.
constexpr double kSlack = 1.0 / 60.0 + 0.02;

TEST_F(EnemyBombTest, TouchingThePlayerLightsTheFuseAndTheBlastKillsAbout075sLater) {
    corridor();
    CharContr* hero = characterInCell(2, 0);
    EnemyBomb* bomb = bombEnemyInCell(5, 0);
    ASSERT_TRUE(runUntil([&] { return bomb->iWillBeeDie; }));
    const double lit = firstTime("die", "who", "bomb-enemy");
    ASSERT_GE(lit, 0.0);
    EXPECT_FALSE(hero->iDie);
    EXPECT_TRUE(bomb->gameObject()
                    ->find(EnemyBomb::kFuseEffect)
                    ->getComponent<engine::ParticleSystem>()
                    ->isPlaying());

    ASSERT_TRUE(runUntil([&] { return hero->iDie; }, 120));
    EXPECT_NEAR(firstTime("die", "who", "player") - lit,
                EnemyBomb::kFuseTime + EnemyBomb::kBlastDelay, kSlack);
    ASSERT_EQ(bangs().size(), 1u);
    EXPECT_NEAR(bangs()[0] - lit, EnemyBomb::kFuseTime, kSlack);
    EXPECT_EQ(count("sound", "name", "Fitil"), 1);
    EXPECT_EQ(count("sound", "name", "Bomb2"), 1);
}

TEST_F(EnemyBombTest, APlayerWhoLeftTheBlastLives) {
    corridor();
    CharContr* hero = characterInCell(2, 0);
    engine::Ref<EnemyBomb> bomb = bombEnemyInCell(5, 0);
    ASSERT_TRUE(runUntil([&] { return bomb->iWillBeeDie; }));
    hero->gameObject()->setPosition({9.f, kFeet, 0.f});  // far out of reach, behind the bomb
    ASSERT_TRUE(runUntil([&] { return !bomb; }, 120));
    EXPECT_FALSE(hero->iDie);
    EXPECT_EQ(Enemy::EnemyCount, 1);
}

TEST_F(EnemyBombTest, TheCountDropsWhenTheExplosionEndsNotWhenTheFuseIsLit) {
    corridor();
    characterInCell(1, 0);
    engine::Ref<EnemyBomb> bomb = bombEnemyInCell(7, 0);
    frames(1);
    bomb->Die();
    bomb->Die();  // a second light changes nothing
    const double lit = engine.time();
    auto* blast =
        bomb->gameObject()->find(EnemyBomb::kBlastChild)->getComponent<engine::BoxCollider>();
    double opened = -1.0, dropped = -1.0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (opened < 0 && blast->enabled()) opened = engine.time();
            if (dropped < 0 && Enemy::EnemyCount == 1) dropped = engine.time();
            return !bomb;
        },
        120));
    EXPECT_NEAR(opened - lit, EnemyBomb::kFuseTime + EnemyBomb::kBlastDelay, kSlack);
    EXPECT_GE(dropped, opened);  // after the physics step that saw the open volume
    EXPECT_LE(dropped - opened, 0.02 + kSlack);
    EXPECT_EQ(bangs().size(), 1u);
    EXPECT_EQ(count("die", "who", "bomb-enemy"), 1);
    EXPECT_EQ(count("enemy", "what", "gone"), 1);
}

TEST_F(EnemyBombTest, BombEnemiesSideBySideGoOffAbout075sApart) {
    world({"X   X      X", "XXXXXXXXXXXX"}, false);
    characterInCell(1, 0);  // behind stone: nobody moves
    EnemyBomb* first = bombEnemyInCell(6, 0);
    bombEnemyInCell(7, 0);
    Enemy* walker = enemyInCell(8, 0);
    frames(1);
    first->Die();
    seconds(2.5);
    const std::vector<double> b = bangs();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[1] - b[0], EnemyBomb::kFuseTime + EnemyBomb::kBlastDelay, kSlack);
    // The walking enemy beside the second one dies its own death.
    EXPECT_EQ(count("die", "who", "enemy"), 1);
    EXPECT_TRUE(walker->iWillBeeDie);
    EXPECT_EQ(Enemy::EnemyCount, 2);
}

TEST_F(EnemyBombTest, FacesItsOwnAxesWalkingAndOnStairs) {
    corridor();
    characterInCell(1, 0);
    EnemyBomb* bomb = bombEnemyInCell(7, 0);
    EXPECT_EQ(bomb->forRotateLeftRight, engine::Vec3(0.f, 0.f, -1.f));
    EXPECT_EQ(bomb->forRotateOnStairs, engine::Vec3(-1.f, 0.f, 0.f));
    frames(8);  // walking left: one radian a frame towards -z
    EXPECT_NEAR(glm::dot(bomb->gameObject()->forward(), engine::Vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f);
}

}  // namespace
}  // namespace enemy_test
