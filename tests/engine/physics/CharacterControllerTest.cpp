#include <functional>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::Walker;

namespace {

using CharacterControllerTest = PhysicsScene;

// The character's moves driven by the frame loop, as the game drives them, on levels of cells.
TEST_F(CharacterControllerTest, WalksStandsStopsAndFallsOnCells) {
    struct Case {
        const char* what;
        std::function<void(PhysicsScene&)> build;
        int startColumn;
        float dir;
        float seconds;
        Vec3 expectedFeet;
        bool groundedThroughout;
    };
    const Case cases[] = {
        // Pushed down by 0.01 x dt each frame: stays where it is, grounded.
        {"standing", [](PhysicsScene& s) { s.row(0, 4, 1); }, 2, 0.0f, 5.0f, {2, -0.49f, 0}, true},
        // Twenty cells of floor: never held up at a seam, grounded every frame.
        {"walking",
         [](PhysicsScene& s) { s.row(0, 22, 1); },
         1,
         1.0f,
         20.0f,
         {21, -0.49f, 0},
         true},
        // A wall in column 5: stops at it, skin width away.
        {"wall",
         [](PhysicsScene& s) {
             s.row(0, 6, 1);
             s.cell(5, 0);
         },
         2,
         1.0f,
         5.0f,
         {4.5f - kRadius - kDefaultSkinWidth, -0.49f, 0},
         true},
        // The floor ends after column 3; two rows lower there is more: falls and lands.
        {"ledge",
         [](PhysicsScene& s) {
             s.row(0, 3, 1);
             s.row(0, 9, 3);
         },
         2,
         1.0f,
         5.0f,
         {7, -2.49f, 0},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (size_t i = grid->childCount(); i-- > 0;) destroy(grid->child(i));
        frames(1);
        k.build(*this);
        auto* hero = character(std::string("Hero-") + k.what, k.startColumn, 0);
        auto* walker = hero->addComponent<Walker>();
        frames(1);  // first contact with the floor
        walker->groundedEveryFrame = true;
        walker->dir = k.dir;
        frames(int(k.seconds * 60));
        walker->dir = 0;
        frames(1);
        EXPECT_NEAR(hero->position().x, k.expectedFeet.x, 2e-3f);
        EXPECT_NEAR(hero->position().y, k.expectedFeet.y, 2e-3f);
        EXPECT_EQ(walker->groundedEveryFrame, k.groundedThroughout);
        EXPECT_TRUE(hero->getComponent<CharacterController>()->isGrounded());
        destroy(hero);
    }
}

TEST_F(CharacterControllerTest, AnObjectPutElsewhereMovesOnFromThere) {
    row(0, 9, 1);
    auto* hero = character("Hero", 1, 0);
    auto* controller = hero->getComponent<CharacterController>();
    frames(2);
    hero->setPosition({7, 0.5f, 0});  // a respawn, in the air
    controller->move({0.1f, 0, 0});
    EXPECT_NEAR(hero->position().x, 7.1f, 1e-4f);
    for (int i = 0; i < 30; ++i) controller->move({0, -0.1f, 0});
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(hero->position().y, -0.49f, 2e-3f);
}

TEST_F(CharacterControllerTest, SwitchedOffItDoesNotMove) {
    row(0, 4, 1);
    auto* hero = character("Hero", 1, 0);
    auto* controller = hero->getComponent<CharacterController>();
    frames(1);
    controller->setEnabled(false);
    const MoveResult r = controller->move({1, 0, 0});
    EXPECT_FALSE(r.grounded);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(hero->position().x, 1.0f, 1e-6f);
}

}  // namespace
