/*
 * Moves characters through small levels of unit cells, one step per frame of 1/60 s, and checks
 * where they come to rest and what the moves report. Worlds are declared before the movers built
 * on them, so they also outlive them. Speeds are per second and are multiplied by kDt to give a
 * step. The downward part of a step often depends on isGrounded() as the previous move left it, so
 * the order of reading, moving and checking matters. The last test runs two worlds side by side
 * and compares them exactly.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/Cells.h"

using namespace engine;
using namespace physics_test;

namespace {

// The vertical speed a character keeps: a slight push down while grounded, else it falls
// faster by 20 units per second every second.
struct Gravity {
    float speed = 0.0f;
    // Call it once a frame, since a call in the air adds to the stored speed. The first airborne
    // call after a grounded one gives -0.01 - 20/60 = -0.343 units per second, a step of about
    // -0.0057. A grounded call drops the speed gathered in a fall.
    float next(bool grounded) { return speed = grounded ? -0.01f : speed - 20.0f * kDt; }
};

TEST(CharacterMover, RestingOnCellsWithASlightPushStaysGroundedAndStill) {
    // Also on the seam between two cells and right at a floor's edge.
    for (float x : {2.0f, 2.5f, 0.0f}) {
        SCOPED_TRACE(x);
        CollisionWorld world;
        addRow(world, 0, 4, 1);
        CharacterMover c(world, characterAt({x, 0.2f, 0}));
        // Sixty steps of 1/60 add up to 1 unit down, more than the 0.2 the character starts above
        // its resting height.
        for (int i = 0; i < 60; ++i) c.move({0, -1.0f * kDt, 0});  // settle
        ASSERT_TRUE(c.isGrounded());
        // Drift is measured from where the character settled, so the looser tolerance on the
        // resting height does not hide it.
        const glm::vec3 rest = c.position();
        EXPECT_NEAR(rest.y, 0.0f, 2e-3f);
        for (int frame = 0; frame < 600; ++frame) {
            // Over 600 frames the pushes add up to 0.1, a thousand times the 1e-4 allowed below,
            // so even slow sinking would show.
            const MoveResult r = c.move({0, -0.01f * kDt, 0});
            ASSERT_TRUE(r.grounded) << "frame " << frame;
        }
        EXPECT_NEAR(c.position().x, rest.x, 1e-5f);
        EXPECT_NEAR(c.position().y, rest.y, 1e-4f);
    }
}

TEST(CharacterMover, WalkingAlongTwentyCellsNeverStopsAtASeam) {
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        CollisionWorld world;
        addRow(world, 0, 21, 1);
        // The walk covers 19 units, from column 1 to 20 or back, which leaves a spare cell of
        // floor at both ends.
        CharacterMover c(world, characterAt({dir > 0 ? 1.0f : 20.0f, 0.0f, 0}));
        Gravity g;
        // Meets the floor before the loop, because the first g.next() already reads isGrounded().
        c.move({0, -0.1f, 0});
        const float speed = 1.0f;
        for (int frame = 0; frame < 19 * 60; ++frame) {
            const float before = c.position().x;
            const MoveResult r = c.move({dir * speed * kDt, g.next(c.isGrounded()) * kDt, 0});
            // Progress is checked per frame, not as a total, so a catch at a seam shows in the
            // frame it happens. Multiplying by dir makes it positive both ways.
            ASSERT_NEAR((c.position().x - before) * dir, speed * kDt, 1e-5f) << "frame " << frame;
            ASSERT_TRUE(r.grounded) << "frame " << frame;
            ASSERT_FALSE(r.hitSides) << "frame " << frame;
        }
        EXPECT_NEAR(c.position().y, 0.0f, 2e-3f);
    }
}

TEST(CharacterMover, WalkingIntoAWallStopsAtIt) {
    struct Case {
        float dir;
        int wallColumn;
    };
    for (const Case& k : {Case{1.0f, 5}, Case{-1.0f, 0}}) {
        SCOPED_TRACE(k.dir);
        CollisionWorld world;
        addRow(world, 0, 5, 1);
        addCell(world, k.wallColumn, 0);
        CharacterMover c(world, characterAt(cellCentre(3, 0)));
        Gravity g;
        for (int frame = 0; frame < 5 * 60; ++frame)
            c.move({k.dir * kDt, g.next(c.isGrounded()) * kDt, 0});
        // The wall's near face is half a cell from its centre, on the side the character comes
        // from. For column 5 and dir 1 that is 4.5, so the centre stops at 4.5 - 0.31 = 4.19; for
        // column 0 and dir -1 it is 0.5, giving 0.81.
        const float face = float(k.wallColumn) - 0.5f * k.dir;
        const float expected = face - k.dir * (kCharRadius + kDefaultSkinWidth);
        EXPECT_NEAR(c.position().x, expected, 2e-3f);
        EXPECT_NEAR(c.position().y, 0.0f, 2e-3f);
        // One more step against the wall, long after the character has reached it, gives a single
        // result to look at: blocked at the side, still grounded, no sideways travel.
        const MoveResult r = c.move({k.dir * kDt, g.next(c.isGrounded()) * kDt, 0});
        EXPECT_TRUE(r.hitSides);
        EXPECT_TRUE(r.grounded);
        EXPECT_NEAR(r.travelled.x, 0.0f, 1e-4f);
    }
}

TEST(CharacterMover, WalkingOffALedgeFallsAndLands) {
    // A floor of columns 0..3 in row 1, and three rows lower a floor of columns 0..8 in row 4.
    CollisionWorld world;
    addRow(world, 0, 3, 1);
    addRow(world, 0, 8, 4);
    CharacterMover c(world, characterAt(cellCentre(2, 0)));
    Gravity g;
    bool fell = false;
    int landedFrame = -1;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const bool wasGrounded = c.isGrounded();
        c.move({1.0f * kDt, g.next(wasGrounded) * kDt, 0});
        // The bound on x keeps an ungrounded frame near the start, at x = 2, from counting as the
        // fall.
        if (!c.isGrounded() && c.position().x > 3.0f) fell = true;
        if (fell && c.isGrounded() && landedFrame < 0) landedFrame = frame;
    }
    EXPECT_TRUE(fell);
    ASSERT_GE(landedFrame, 0);
    EXPECT_NEAR(c.position().y, -3.0f, 2e-3f);  // standing on row 4, in row 3
    // Falling 3 units takes about 0.55 s, so a character that stuck where it landed would still be
    // short of x = 5.
    EXPECT_GT(c.position().x, 6.0f);            // and walked on after landing
}

TEST(CharacterMover, FallsIntoAOneCellHole) {
    CollisionWorld world;
    addRow(world, 0, 2, 1);
    addRow(world, 4, 6, 1);
    addRow(world, 2, 4, 2);  // the hole's floor, one row down
    // The hole is 1 wide and the capsule 0.6, which leaves 0.2 on either side. The drop goes from
    // y = 0.5 to -1, where the centre rests on row 2.
    CharacterMover c(world, characterAt(cellCentre(3, 0) + glm::vec3(0, 0.5f, 0)));
    Gravity g;
    for (int frame = 0; frame < 120; ++frame) c.move({0, g.next(c.isGrounded()) * kDt, 0});
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(c.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(c.position().y, -1.0f, 2e-3f);
}

TEST(CharacterMover, TriggersAndItsOwnCollidersDoNotStopIt) {
    CollisionWorld world;
    addRow(world, 0, 6, 1);
    addTrigger(world, Shape::box({1, 1, 1}), cellCentre(3, 0));
    CharacterDef def = characterAt(cellCentre(1, 0));
    // The same owner value on the character and on the box below marks the box as its own. The two
    // overlap from the start, so a box that counted as an obstacle would hold the character back.
    def.owner = 42;
    CharacterMover c(world, def);
    BodyDef own;
    own.shape = Shape::box({0.8f, 0.8f, 0.8f});
    own.position = cellCentre(1, 0);
    own.owner = 42;
    const BodyId ownBox = world.createBody(own);
    for (int frame = 0; frame < 4 * 60; ++frame) {
        c.move({kDt, -0.01f * kDt, 0});
        // The box follows after the move, so it overlaps the capsule again when the next one
        // begins.
        world.setTransform(ownBox, c.position(), glm::quat(1, 0, 0, 0));
    }
    EXPECT_NEAR(c.position().x, 5.0f, 1e-3f);
}

TEST(CharacterMover, CharactersBumpIntoEachOther) {
    CollisionWorld world;
    addRow(world, 0, 8, 1);
    CharacterMover a(world, characterAt(cellCentre(2, 0)));
    CharacterMover b(world, characterAt(cellCentre(5, 0)));
    for (int frame = 0; frame < 3 * 60; ++frame) {
        a.move({kDt, -0.01f * kDt, 0});
        b.move({-kDt, -0.01f * kDt, 0});
    }
    // The two close a gap of 3 units at 2 units per second, so they meet halfway through the run.
    // One skin width stays between them, not two: 0.6 + 0.01 = 0.61.
    EXPECT_NEAR(b.position().x - a.position().x, 2 * kCharRadius + kDefaultSkinWidth, 2e-3f);
}

TEST(CharacterMover, SwitchedOffItNeitherMovesNorStandsInTheWay) {
    CollisionWorld world;
    addRow(world, 0, 4, 1);
    CharacterMover c(world, characterAt(cellCentre(1, 0)));
    c.move({0, -0.01f, 0});
    ASSERT_TRUE(c.isGrounded());
    c.setEnabled(false);
    EXPECT_FALSE(c.isGrounded());
    const MoveResult r = c.move({1, 0, 0});
    EXPECT_FALSE(r.grounded);
    // The height comes from the character itself, as the first move may have settled it slightly;
    // x and z are what this compares.
    EXPECT_EQ(c.position(), cellCentre(1, 0) + glm::vec3(0, c.position().y, 0));
    RayHit hit;
    EXPECT_FALSE(world.raycast(cellCentre(0, 0) + glm::vec3(0, 0.6f, 0), {1, 0, 0}, 3, hit));
    c.setEnabled(true);
    EXPECT_TRUE(world.raycast(cellCentre(0, 0), {1, 0, 0}, 3, hit));
    EXPECT_EQ(hit.body, c.body());
}

TEST(CharacterMover, IsPushedOutOfACellThatAppearsInsideIt) {
    CollisionWorld world;
    addRow(world, 0, 4, 1);
    CharacterMover c(world, characterAt(cellCentre(2, 0)));
    c.move({0, -0.01f, 0});
    // A cell switched on right beside it, overlapping its capsule by 0.1.
    addCell(world, 3, 0);
    c.setPosition(cellCentre(2, 0) + glm::vec3(0.3f, 0, 0));
    // The step has no sideways part, so a change in x can only come from being pushed out of the
    // cell.
    c.move({0, -0.01f * kDt, 0});
    EXPECT_LE(c.position().x, 2.5f - kCharRadius + 1e-3f);
    EXPECT_NEAR(c.position().y, 0.0f, 2e-3f);
}

TEST(CharacterMover, MovesRepeatedAtRestGiveWhatTheFullMoveGives) {
    // Two worlds built and changed alike; in one the movers reuse a move repeated at rest, in the
    // other they always move in full. Characters stand, walk, fall and stop on a floor with
    // shelves while cells near and far are taken out, put back, moved, switched, made triggers
    // and given layers, and characters are teleported or switched off now and then. Every
    // result and every position agrees to the bit, frame after frame.
    CollisionWorld worlds[2];
    // The same index means the same cell, or the same character, in both worlds; the changes and
    // comparisons below rely on it.
    std::vector<BodyId> cells[2];
    std::vector<std::unique_ptr<CharacterMover>> movers[2];
    for (int k = 0; k < 2; ++k) {
        for (int c = 0; c <= 14; ++c) cells[k].push_back(addCell(worlds[k], c, 1));
        for (int c = 3; c <= 11; c += 4) cells[k].push_back(addCell(worlds[k], c, -1));
        for (int c = 1; c <= 13; c += 2) {
            // Columns 1, 5, 9 and 13 start on the floor; columns 3, 7 and 11 start on the shelves,
            // one row above them.
            movers[k].push_back(std::make_unique<CharacterMover>(
                worlds[k], characterAt(cellCentre(c, c % 4 == 1 ? 0 : -2))));
            movers[k].back()->setReuseAtRest(k == 0);
        }
    }
    std::uint32_t state = 4242u;
    // A generator with a fixed seed gives the same run each time. The shift leaves 24 bits, which
    // a float holds exactly, so the fraction stays below 1.
    const auto uniform = [&](float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * float(state >> 8) / float(1u << 24);
    };
    std::vector<float> fall(movers[0].size(), 0.0f), walk(movers[0].size(), 0.0f);
    int reused = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        // Now and then a change to the world, the same in both.
        const float roll = uniform(0, 1);
        // Drawn before the loop over the worlds, since a draw inside it would give them different
        // values. Taking 0.01 off the size keeps the index in range: 18 cells give 0 to 17.
        const size_t pick = static_cast<size_t>(uniform(0, float(cells[0].size()) - 0.01f));
        const size_t who = static_cast<size_t>(uniform(0, float(movers[0].size()) - 0.01f));
        // The cast cuts towards zero, so -0.7 and 0.7 both give row 0.
        const glm::vec3 to = cellCentre(int(uniform(0, 14.99f)), int(uniform(-2, 1.99f)));
        for (int k = 0; k < 2; ++k) {
            CollisionWorld& w = worlds[k];
            // One roll picks at most one change: 0.01 switches a cell, 0.032 flips its trigger
            // flag, and 0.055 or more, the usual case, changes nothing. The layer change swaps
            // layers 0 and 1, which matters to characters whose mask has dropped layer 1.
            if (roll < 0.02f) w.setEnabled(cells[k][pick], !w.isEnabled(cells[k][pick]));
            else if (roll < 0.03f) w.setTransform(cells[k][pick], to, glm::quat(1, 0, 0, 0));
            else if (roll < 0.035f) w.setTrigger(cells[k][pick], !w.isTrigger(cells[k][pick]));
            else if (roll < 0.04f) w.setLayer(cells[k][pick], w.layer(cells[k][pick]) ^ 1u);
            else if (roll < 0.045f) movers[k][who]->setPosition(to);
            else if (roll < 0.05f) movers[k][who]->setEnabled(!movers[k][who]->isEnabled());
            else if (roll < 0.055f) movers[k][who]->setCollideWith(~layerBit(1));
        }
        for (size_t i = 0; i < movers[0].size(); ++i) {
            // Most stand; some walk a while, then stop again.
            if (uniform(0, 1) < 0.02f) walk[i] = walk[i] == 0.0f ? uniform(-2, 2) : 0.0f;
            // Read from the first world only, so both characters get the same step; the checks
            // below make sure their grounded states agree.
            fall[i] = movers[0][i]->isGrounded() ? -0.01f : fall[i] - 20.0f * kDt;
            const glm::vec3 step(walk[i] * kDt, fall[i] * kDt, 0.0f);
            const glm::vec3 before = movers[0][i]->position();
            const MoveResult a = movers[0][i]->move(step);
            const MoveResult b = movers[1][i]->move(step);
            SCOPED_TRACE(testing::Message() << "frame " << frame << " mover " << i);
            ASSERT_EQ(a.grounded, b.grounded);
            ASSERT_EQ(a.hitSides, b.hitSides);
            ASSERT_EQ(a.hitAbove, b.hitAbove);
            ASSERT_EQ(a.travelled, b.travelled);
            ASSERT_EQ(movers[0][i]->position(), movers[1][i]->position());
            ASSERT_EQ(movers[0][i]->isGrounded(), movers[1][i]->isGrounded());
            // Inferred from a standing character that did not change position, so one that is
            // switched off counts too. There are 1500 x 7 = 10500 moves in all.
            reused += walk[i] == 0.0f && movers[0][i]->position() == before;
        }
        worlds[0].step();
        worlds[1].step();
    }
    EXPECT_GT(reused, 1000);  // many moves were repeats at rest
}

}  // namespace
