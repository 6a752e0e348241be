/*
 * Runs the player character frame by frame in small levels built from text, and checks its
 * position, grounded state, animation flags and trace events. A test usually builds a level,
 * places the character, lets a few frames pass so that it settles, then sets an input axis and
 * runs more frames. An axis keeps its value until it is set again. Grid cell (c, r) lies at world
 * position (c, -r), so a higher row number means a lower y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/player/Models.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/Stairs.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

// The world's frame step as a float; the expected distances and fall speeds below are frame counts
// times this value.
constexpr float kDt = static_cast<float>(PlayerWorld::kFrame);

struct CharContrTest : PlayerWorld {
    // A stairs volume over cell (c, r), as a stairs cell holds it.
    GameObject* stairs(int c, int r) {
        auto* o = GameObject::create("Stairs");
        o->setPosition({float(c), float(-r), 0.f});
        auto* box = o->addComponent<engine::BoxCollider>();
        // A trigger reports overlaps without blocking, so the character can move through the
        // volume. At one unit high, volumes in neighbouring rows meet without a gap, and a
        // character between two rows overlaps both.
        box->setTrigger(true);
        box->setSize({0.9f, 1.f, 1.f});
        o->addComponent<Stairs>();
        return o;
    }
    // Death is a trigger in the animator, but it is read here the same way as the walking and
    // climbing flags.
    static bool anim(CharContr* c, const char* name) { return c->ch_anim->getBool(name); }
    // An inactive level controller stands in for the running one: the death's loss menu is
    // started on the character, which is all that is watched here.
    void levelController() {
        // The object is switched off before the component is added, and the shared pointer is set
        // by hand. Tests that watch for the loss menu call this first.
        auto* o = GameObject::create("LevelController");
        o->setActive(false);
        LevelController::_LevelController = o->addComponent<LevelController>();
    }
};

TEST_F(CharContrTest, StandingStillKeepsTheCharacterGroundedWithTheSlightPush) {
    level({"      ", "XXXXXX"});
    CharContr* c = characterInCell(1, 0);
    frames(5);
    const Vec3 rest = c->gameObject()->position();
    for (int i = 0; i < 30; ++i) {
        // Checked after each single frame, since a character that lost contact for one frame and
        // landed again would look fine at the end.
        frames(1);
        ASSERT_TRUE(c->ch_contr->isGrounded()) << "frame " << i;
        EXPECT_FLOAT_EQ(c->gravityForce, CharContr::kGroundPush);
        EXPECT_FALSE(anim(c, "walk"));
        EXPECT_FALSE(anim(c, "stairmove"));
    }
    EXPECT_NEAR(c->gameObject()->position().y, rest.y, 1e-4f);
    EXPECT_EQ(c->MyPos, (GridPos{1, 0}));
}

TEST_F(CharContrTest, OffTheGroundTheFallGrowsBy20UnitsPerSecondEverySecondWithoutLimit) {
    level({"      ", "      "});
    // The level text has no ground at all; the floor is this one cell, so that destroying it
    // leaves nothing below the character.
    GameObject* floor = cell(1, 1);
    CharContr* c = characterInCell(1, 0);
    frames(5);
    ASSERT_FLOAT_EQ(c->gravityForce, CharContr::kGroundPush);
    engine::destroy(floor);
    frames(1);  // the floor goes at the end of this frame
    frames(1);  // this frame's move is the first without ground under it
    EXPECT_FLOAT_EQ(c->gravityForce, CharContr::kGroundPush);
    // The grounded state used in a frame comes from the move of the frame before, so this is the
    // first frame that adds gravity.
    frames(1);
    // The first frame in the air starts from the push that kept it grounded.
    EXPECT_NEAR(c->gravityForce, CharContr::kGroundPush - CharContr::kGravity * kDt, 1e-4f);
    frames(90);
    // One step of gravity from the frame above and 90 more make 91.
    EXPECT_NEAR(c->gravityForce, CharContr::kGroundPush - 91 * CharContr::kGravity * kDt, 1e-3f)
        << "1.5 s later, no fall limit";
}

TEST_F(CharContrTest, UpOrDownOutsideStairsNeitherClimbsNorTurns) {
    level({"      ", "XXXXXX"});
    CharContr* c = characterInCell(2, 0);
    frames(5);
    const Vec3 rest = c->gameObject()->position();
    // Neither direction may move the character, so both are measured against the same resting
    // position.
    for (float v : {1.f, -1.f}) {
        engine::Input::setAxis("Vertical", v);
        frames(20);
        EXPECT_NEAR(c->gameObject()->position().x, rest.x, 1e-5f);
        EXPECT_NEAR(c->gameObject()->position().y, rest.y, 1e-4f);
        EXPECT_FALSE(anim(c, "walk"));
        EXPECT_FALSE(anim(c, "stairmove"));
        EXPECT_GT(c->gameObject()->forward().x, 0.99f) << "still facing right";
    }
}

TEST_F(CharContrTest, InsideStairsTheCharacterHangsStillWalksLevelAndClimbsAtItsSpeed) {
    level({"      ", "      ", "      ", "      ", "XXXXXX"});
    for (int r = 0; r < 4; ++r) stairs(2, r);
    // Cells reach half a unit up and down from their centre, so rows 1 and 2 meet at y = -1.5.
    // From -1.3 the capsule extends across that line.
    CharContr* c = character(2.f, -1.3f);  // in the air above the floor, inside the stairs
    frames(3);
    // This is a count and not a flag: while climbing, one volume is left while the next still
    // holds the character.
    ASSERT_EQ(c->CollisionWithStairs, 2) << "the capsule reaches into two stairs cells";
    const Vec3 hang = c->gameObject()->position();
    frames(60);
    // Compared exactly, because even a slight pull of gravity would add up over 60 frames.
    EXPECT_EQ(c->gameObject()->position(), hang) << "no input: exactly where it was";

    engine::Input::setAxis("Vertical", 1.f);
    frames(30);
    // Climbing uses the same MoveSpeed as walking, so half the expected values in this test differ
    // only in axis and sign.
    EXPECT_NEAR(c->gameObject()->position().y - hang.y, 30 * kDt * c->MoveSpeed, 1e-3f);
    EXPECT_TRUE(anim(c, "stairmove"));
    EXPECT_NEAR(c->gameObject()->forward().z, 1.f, 1e-6f) << "climbing faces into the screen";

    engine::Input::setAxis("Vertical", 0.f);
    engine::Input::setAxis("Horizontal", -1.f);
    frames(1);
    const Vec3 before = c->gameObject()->position();
    frames(10);
    EXPECT_NEAR(c->gameObject()->position().x - before.x, -10 * kDt * c->MoveSpeed, 1e-3f);
    EXPECT_FLOAT_EQ(c->gameObject()->position().y, before.y) << "level across the stairs";
    EXPECT_TRUE(anim(c, "walk"));
}

// A ladder in a shaft one cell wide: Up or Down with the character's centre within reach of the
// ladder's column puts it on the column and climbs (going down, it stuck on the shaft's edge
// before unless it stood on the column to a hair); farther off it sticks as before.
struct LadderCase {
    float x;
    float v;  // the way asked: +1 up from the foot, -1 down from the top
    bool climbs;
};
struct LadderReach : CharContrTest, ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderReach, UpOrDownNearALaddersColumnPutsTheCharacterOnItAndClimbs) {
    const LadderCase& k = GetParam();
    // Column 2 is the shaft. Rows 0 and 3 are open beside it, while rows 1 and 2 have stone on
    // both sides, so a character off the column catches on an edge.
    level({"X s  X", "XXsXXX", "XXsXXX", "X s  X", "XXXXXX"});
    for (int r = 0; r < 4; ++r) stairs(2, r);
    // Up starts at the foot in row 3, y = -3; Down starts at the top in row 0, y = 0.
    const float startY = k.v > 0.f ? -3.f : 0.f;
    CharContr* c = character(k.x, startY);
    frames(3);
    engine::Input::setAxis("Vertical", k.v);
    frames(60);
    const Vec3 p = c->gameObject()->position();
    if (k.climbs) {
        EXPECT_NEAR(p.x, 2.f, 1e-3f) << "on the ladder's column";
        EXPECT_GT(std::abs(p.y - startY), 0.9f) << "and climbed";
    } else {
        EXPECT_NEAR(p.x, k.x, 0.05f);
        EXPECT_LT(std::abs(p.y - startY), 0.2f) << "stuck on the shaft's edge, as without the reach";
    }
}

// Offsets of 0.3 and 0.34 from the column at x = 2 climb, and 0.4 going down does not, so the
// reach ends somewhere between 0.34 and 0.4.
INSTANTIATE_TEST_SUITE_P(CharContr, LadderReach,
                         ::testing::Values(LadderCase{2.3f, 1.f, true}, LadderCase{1.7f, 1.f, true}, LadderCase{2.f, 1.f, true},
                                           LadderCase{2.3f, -1.f, true},
                                           LadderCase{1.66f, -1.f, true}, LadderCase{2.4f, -1.f, false}));

// A ladder still hidden in its cell ("S") is no ladder to aim for.
TEST_F(CharContrTest, AHiddenLadderIsNoLadderToClimb) {
    level({"X    X", "XXSXXX", "XXXXXX"});
    // The offset of 0.3 is one that climbs in the cases above, so the refusal comes from the
    // hidden ladder and not from the distance.
    CharContr* c = character(2.3f, 0.f);
    frames(3);
    EXPECT_FALSE(c->CanClimb(MobileController::Dirrects::Down));
    EXPECT_FALSE(c->CanClimb(MobileController::Dirrects::Up));
}

TEST_F(CharContrTest, TurningRoundTakesFourFramesAndAQuarterTurnTwo) {
    level({"          ", "XXXXXXXXXX"});
    CharContr* c = characterInCell(5, 0);
    frames(3);
    engine::Input::setAxis("Horizontal", -1.f);
    frames(1);  // the axis is read from the next frame on
    const auto angleFromLeft = [&] {
        // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        return std::acos(std::clamp(glm::dot(c->gameObject()->forward(), Vec3(-1, 0, 0)), -1.f, 1.f));
    };
    // The character starts out facing right, a half turn of about 3.14 radians from left. At one
    // radian a frame, three frames leave about 0.14 for the fourth.
    const float turned = std::numbers::pi_v<float> - angleFromLeft();
    EXPECT_NEAR(turned, 1.f, 1e-4f);
    frames(2);
    EXPECT_NEAR(angleFromLeft(), std::numbers::pi_v<float> - 3.f, 1e-3f) << "three steps of a radian";
    frames(1);
    EXPECT_NEAR(angleFromLeft(), 0.f, 1e-3f) << "the fourth frame completes the turn";

    // From facing into the screen, a quarter turn.
    c->gameObject()->lookAlong({0, 0, 1});
    engine::Input::setAxis("Horizontal", 1.f);
    frames(1);
    // After one radian of the quarter turn, forward x is sin(1), about 0.84; the remaining 0.57
    // radians fit in the next frame.
    EXPECT_GT(c->gameObject()->forward().x, 0.8f);
    EXPECT_LT(c->gameObject()->forward().x, 0.99f);
    frames(1);
    EXPECT_NEAR(c->gameObject()->forward().x, 1.f, 1e-5f);
}

TEST_F(CharContrTest, GridPositionRoundsHalvesToEven) {
    CharContr* c = character(0.f, 0.f);
    struct Case {
        float x, y;
        GridPos cell;
    };
    // Column is x rounded and row is -y rounded. A half goes to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4, and y = -2.5 gives row 2.
    const Case cases[] = {
        {2.5f, 0.f, {2, 0}}, {3.5f, 0.f, {4, 0}}, {1.f, -4.2f, {1, 4}}, {1.f, -2.5f, {1, 2}}, {0.49f, -0.49f, {0, 0}},
    };
    for (const Case& k : cases) {
        // No frame runs in between, so MyPosition must work from the object's position at the
        // moment of the call.
        c->gameObject()->setPosition({k.x, k.y, 0.f});
        EXPECT_EQ(c->MyPosition(), k.cell) << k.x << ", " << k.y;
    }
}

TEST_F(CharContrTest, TheTraceFollowsTheCellAsTheCharacterWalks) {
    level({"      ", "XXXXXX"});
    CharContr* c = characterInCell(1, 0);
    engine::Input::setAxis("Horizontal", 1.f);
    ASSERT_TRUE(runUntil([&] { return c->MyPos == GridPos{3, 0}; }));
    const auto cells = events("player");
    // One event for each cell entered, not for each frame, and the starting cell counts: columns
    // 1, 2 and 3.
    ASSERT_EQ(cells.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i].number("col"), 1 + i);
        EXPECT_EQ(cells[i].number("row"), 0);
    }
}

TEST_F(CharContrTest, TwoDiesGiveOneDeathAndOneLossMenuTwoSecondsLater) {
    levelController();
    level({"      ", "      ", "      ", "XXXXXX"});
    stairs(2, 0);
    stairs(2, 1);
    // Rows 0 and 1 meet at y = -0.5, so the character overlaps both volumes when it dies and would
    // hang there if alive.
    CharContr* c = character(2.f, -0.8f);
    frames(3);
    ASSERT_EQ(c->CollisionWithStairs, 2);
    c->Die();
    c->Die();
    const double diedAt = engine.time();
    EXPECT_TRUE(c->iDie);
    EXPECT_EQ(events("die").size(), 1u);
    EXPECT_EQ(events("die")[0].text("who"), "player");
    EXPECT_EQ(events("die")[0].number("col"), 2);

    engine::Input::setAxis("Horizontal", 1.f);
    const float x = c->gameObject()->position().x;
    frames(30);
    EXPECT_TRUE(anim(c, "die")) << "the death trigger reads as set";
    EXPECT_FLOAT_EQ(c->gameObject()->position().x, x) << "the dead read no input";
    EXPECT_LT(c->gameObject()->position().y, -1.f) << "and fall, stairs or not";

    // A third call during the wait must not restart it: the menu's time is still measured from the
    // first death.
    c->Die();
    ASSERT_TRUE(runUntil([&] { return !events("menu").empty(); }, 200));
    EXPECT_NEAR(events("menu")[0].t - diedAt, CharContr::kDeathToMenu, 2 * kDt);
    EXPECT_EQ(events("menu")[0].text("state"), "Lose");
    // Long enough for a second menu to appear if one of the extra calls had started its own wait.
    frames(150);
    EXPECT_EQ(events("menu").size(), 1u);
    EXPECT_EQ(events("die").size(), 1u);
}

TEST_F(CharContrTest, AfterTheWinNothingKills) {
    // With a controller in place, an unwanted loss menu would show up as an event.
    levelController();
    CharContr* c = character(1.f, 0.f);
    // The same flag marks a win and a death, and Die does nothing once it is set.
    c->iDie = true;  // the last gold piece was taken
    c->Die();
    frames(150);
    EXPECT_TRUE(events("die").empty());
    EXPECT_TRUE(events("menu").empty());
    EXPECT_FALSE(anim(c, "die"));
}

TEST_F(CharContrTest, RaiseBringsTheDeadBackToTheStartWithTheStairsCountFromZero) {
    level({"      ", "      ", "XXXXXX"});
    CharContr* c = characterInCell(1, 1);
    const Vec3 start = c->startPos;
    c->TakeBomb(2, TypeMine::JustBomb);
    // Moves the character away from its start and into a stairs volume, so that Raise has both a
    // position and a stairs count to reset.
    c->gameObject()->setPosition({4.f, -1.2f, 0.f});
    stairs(4, 1);
    frames(3);
    ASSERT_EQ(c->CollisionWithStairs, 1);
    c->Die();
    frames(10);

    c->Raise();
    EXPECT_EQ(c->gameObject()->position(), start);
    // Read before another frame runs, so Raise itself must clear the count.
    EXPECT_EQ(c->CollisionWithStairs, 0);
    EXPECT_FALSE(c->iDie);
    EXPECT_FALSE(anim(c, "die"));
    ASSERT_EQ(c->listMyBombs.size(), 1u) << "the inventory stays";
    EXPECT_EQ(c->listMyBombs[0].count, 2);
    frames(10);
    // The jump to the start also ends the overlap with the volume left behind; that must not take
    // the count below 0.
    EXPECT_EQ(c->CollisionWithStairs, 0);
    EXPECT_TRUE(c->ch_contr->isGrounded());
    engine::Input::setAxis("Horizontal", 1.f);
    frames(10);
    EXPECT_GT(c->gameObject()->position().x, start.x) << "alive again";
}

TEST_F(CharContrTest, TheModelSwingsItsLegsWhileWalkingAndFallsOverInDeath) {
    level({"        ", "XXXXXXXX"});
    CharContr* c = characterInCell(1, 0);
    // The fall tips this child by its local rotation, apart from the rotation of the character
    // object, which holds its facing.
    GameObject* model = c->gameObject()->find("Model");
    ASSERT_TRUE(model);
    frames(5);
    EXPECT_EQ(model->find("LegL")->localRotation(), engine::identityRotation()) << "standing still";
    engine::Input::setAxis("Horizontal", 1.f);
    frames(10);
    EXPECT_EQ(c->ch_anim->stateName(), "Walk");
    EXPECT_GT(std::abs(glm::angle(model->find("LegL")->localRotation())), 0.05f);
    engine::Input::setAxis("Horizontal", 0.f);
    c->Die();
    // Enough frames for the fall to finish, so the tilt can be compared with its final angle.
    frames(60);
    EXPECT_EQ(c->ch_anim->stateName(), "Die");
    EXPECT_NEAR(glm::angle(model->localRotation()), content::CharacterLook::kFallOver, 1e-3f);
}

}  // namespace
}  // namespace player_test
