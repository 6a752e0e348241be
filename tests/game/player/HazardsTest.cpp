/*
 * Sends enemies and the player into lava and spikes, and checks the deaths, sounds, flames and
 * trace events that follow. The second half covers the danger warning, an effect that plays for
 * one kind of character when it is close enough. The lava and spike tests mostly let a victim walk
 * there by itself and wait for a flag or an event with a frame limit, so a victim that never
 * arrives fails the test instead of hanging it. Durations are measured from the contact and
 * compared to within a frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/input/Input.h"
#include "game/player/Danger.h"
#include "game/player/Lava.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace enemy_test {
namespace {

struct HazardsTest : EnemyWorld {
    // Lava in the floor at column 3, under the open row 0.
    void lavaFloor() { world({"X       X", "XXXLXXXXX"}, false); }
    engine::ParticleSystem* flame() {
        // The cell object is named after its column and row, so this is the lava at column 3, row
        // 1.
        return engine.findByPath("At3_1/Lava/FlameEffect")->getComponent<engine::ParticleSystem>();
    }
    int hazards(const std::string& kind, const std::string& who) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum counts the events that match both the kind and
        // the victim.
        for (const auto& e : events("hazard")) n += e.text("kind") == kind && e.text("who") == who;
        return n;
    }
};

TEST_F(HazardsTest, AnEnemyWalkingOverLavaDiesWithTheFlameForOneSecond) {
    lavaFloor();
    CharContr* hero = characterInCell(1, 0);
    // Held through a Ref because the enemy is destroyed later in the test, and a plain pointer
    // could not show that.
    engine::Ref<Enemy> enemy = enemyInCell(6, 0);  // sees the player: walks over the lava
    ASSERT_TRUE(runUntil([&] { return enemy->iWillBeeDie; }, 300));
    const double entered = engine.time();
    EXPECT_EQ(hazards("lava", "enemy"), 1);
    EXPECT_EQ(count("die", "who", "enemy"), 1);
    EXPECT_EQ(count("sound", "name", "Flame"), 1);
    EXPECT_TRUE(flame()->isPlaying());

    ASSERT_TRUE(runUntil([&] { return !flame()->isPlaying(); }, 120));
    EXPECT_NEAR(engine.time() - entered, Lava::kFlameTime, 1.0 / 60.0 + 1e-9);
    ASSERT_TRUE(runUntil([&] { return !enemy; }, 180));
    EXPECT_FALSE(hero->iDie);
    // The count still reads 1 although the enemy object is gone: this death does not lower it.
    EXPECT_EQ(Enemy::EnemyCount, 1);
}

TEST_F(HazardsTest, ThePlayerWalkingIntoLavaDies) {
    lavaFloor();
    CharContr* hero = characterInCell(1, 0);
    // No enemy here; the player walks right from column 1 and meets the lava two columns on.
    engine::Input::setAxis("Horizontal", 1.f);
    ASSERT_TRUE(runUntil([&] { return hero->iDie; }, 300));
    EXPECT_EQ(hazards("lava", "player"), 1);
    EXPECT_EQ(count("sound", "name", "Flame"), 1);
    EXPECT_TRUE(flame()->isPlaying());
}

TEST_F(HazardsTest, TwoVictimsHalfASecondApartStopTheFlameOneSecondAfterTheFirst) {
    lavaFloor();
    characterInCell(1, 0);
    // Skips the walk: a new enemy is created in column 3 and set down at y = -0.45, right at the
    // lava, so contact comes within ten frames and the time between two victims can be controlled.
    const auto into = [&] { enemyInCell(3, 0)->gameObject()->setPosition({3.f, -0.45f, 0.f}); };
    into();
    ASSERT_TRUE(runUntil([&] { return count("sound", "name", "Flame") == 1; }, 10));
    const double first = engine.time();
    seconds(0.5);
    into();
    ASSERT_TRUE(runUntil([&] { return count("sound", "name", "Flame") == 2; }, 10));
    ASSERT_TRUE(runUntil([&] { return !flame()->isPlaying(); }, 120));
    // The second victim comes half a second later. If it restarted the timer, the flame would burn
    // for 1.5 s after the first; it has to stop at 1 s, halfway through the second victim's own
    // second.
    EXPECT_NEAR(engine.time() - first, Lava::kFlameTime, 1.0 / 60.0 + 1e-9);
}

TEST_F(HazardsTest, ABombEnemyInLavaLightsItsFuse) {
    lavaFloor();
    characterInCell(1, 0);
    EnemyBomb* bomb = bombEnemyInCell(6, 0);
    // For this enemy the flag marks a lit fuse and not an end yet: its bomb event follows
    // kFuseTime later.
    ASSERT_TRUE(runUntil([&] { return bomb->iWillBeeDie; }, 300));
    EXPECT_EQ(hazards("lava", "bomb-enemy"), 1);
    const double lit = engine.time();
    ASSERT_TRUE(runUntil([&] { return !events("bomb").empty(); }, 120));
    EXPECT_NEAR(events("bomb")[0].t - lit, EnemyBomb::kFuseTime, 1.0 / 60.0 + 1e-9);
}

TEST_F(HazardsTest, SpikesKillAnEnemyWithTheirSound) {
    // Spikes stand in the open row itself, above a closed floor, whereas the lava replaces a floor
    // block.
    world({"X  p    X", "XXXXXXXXX"}, false);
    characterInCell(1, 0);
    engine::Ref<Enemy> enemy = enemyInCell(6, 0);  // sees the player over the spikes
    ASSERT_TRUE(runUntil([&] { return enemy->iWillBeeDie; }, 300));
    EXPECT_EQ(hazards("spikes", "enemy"), 1);
    auto shots = events("sound");
    // Stops the test here if nothing was played, since back() on an empty vector is undefined.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().text("name"), "Ships");
    EXPECT_EQ(shots.back().text("object"), "Main Camera");
}

TEST_F(HazardsTest, SpikesAfterTheLastGoldOnlySound) {
    world({"X  p    X", "XXXXXXXXX"}, false);
    CharContr* hero = characterInCell(1, 0);
    // The flag alone does not stop the character from walking, so it still reaches the spikes.
    // They play their sound and trace the hazard, but no death follows.
    hero->iDie = true;  // the level is won
    engine::Input::setAxis("Horizontal", 1.f);
    ASSERT_TRUE(runUntil([&] { return count("sound", "name", "Ships") == 1; }, 300));
    EXPECT_EQ(count("die", "who", "player"), 0);
    EXPECT_EQ(hazards("spikes", "player"), 1);
}

// The warning around a thing at (x, feet height) while the player stands at x = 1.
struct DangerCase {
    const char* name;
    Chars who;
    // Measured along x from the player's position, at the same height, so it is the whole distance
    // between the two.
    float distance;
    // Whether the effect should be running once the thing has been moved to that distance.
    bool playing;
};
struct DangerTest : EnemyWorld, ::testing::WithParamInterface<DangerCase> {};

TEST_P(DangerTest, WarnsOnlyTheMouseMinerInsideTheRadius) {
    const DangerCase& k = GetParam();
    world({"X       X", "XXXXXXXXX"}, false);
    CharContr* hero = characterInCell(1, 0, k.who);
    frames(3);
    // With the controller off, neither gravity nor input can shift the player, so the distance
    // stays exact. This matters most for the case right on the border.
    hero->setEnabled(false);  // stands exactly where it is
    const engine::Vec3 feet = hero->gameObject()->position();
    GameObject* danger =
        build([&] {
            GameObject* holder = GameObject::create("Thing");
            holder->setPosition({feet.x + 0.5f, feet.y, feet.z});  // first just beside the player
            content::buildDanger(holder);
            return holder;
        })->child(0);
    frames(3);
    auto* effect = danger->getComponent<engine::ParticleSystem>();
    // For the other two characters the warning switches its own object off, even at half a unit
    // away.
    EXPECT_EQ(danger->activeSelf(), k.who == Chars::MouseMiner);
    EXPECT_EQ(effect->isPlaying(), k.who == Chars::MouseMiner);

    // The holder is moved and the warning goes along as its child. For the mouse cases this tests
    // stopping as well: the effect was already playing and must end when the distance grows too
    // large.
    danger->parent()->setPosition({feet.x + k.distance, feet.y, feet.z});
    frames(3);
    EXPECT_EQ(effect->isPlaying(), k.playing);
}

// 2.4 is inside, while kDistanceDanger itself already counts as outside, so the comparison is
// strict. The two other characters are tried well inside the radius, where distance cannot be the
// reason for silence. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(Border, DangerTest,
                         ::testing::Values(DangerCase{"mouseInside", Chars::MouseMiner, 2.4f, true},
                                           DangerCase{"mouseAtTheBorder", Chars::MouseMiner,
                                                      Danger::kDistanceDanger, false},
                                           DangerCase{"mouseFar", Chars::MouseMiner, 6.f, false},
                                           DangerCase{"minerInside", Chars::Miner, 0.5f, false},
                                           DangerCase{"militaryInside", Chars::MilitaryMiner, 0.5f,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemy_test
