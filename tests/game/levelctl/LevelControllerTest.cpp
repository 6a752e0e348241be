/*
 * Checks how HowLight drives two lights from the player's grid row. The fixture puts a character
 * and two Light components into LevelController's static references; the test then sets the row by
 * hand, calls HowLight and reads back intensity and enabled state. No engine frame runs, so one
 * call is exactly one easing step.
 */
#include <gtest/gtest.h>

#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/levelctl/LevelController.h"
#include "game/player/CharContr.h"

namespace {

struct LightTest : ::testing::Test {
    engine::Engine engine;
    engine::Light* sun = nullptr;
    engine::Light* spot = nullptr;
    CharContr* character = nullptr;

    void SetUp() override {
        sun = engine::GameObject::create("DirLight")->addComponent<engine::Light>();
        spot = engine::GameObject::create("MySpot")->addComponent<engine::Light>();
        // The light only reads the player's grid row; the character need not walk.
        auto* p = engine::GameObject::create("Player");
        p->setActive(false);
        character = p->addComponent<CharContr>();
        LevelController::player = p;
        LevelController::DirLight = sun;
        LevelController::MySpot = spot;
    }
    void TearDown() override {
        LevelController::player.reset();
        LevelController::DirLight.reset();
        LevelController::MySpot.reset();
    }
};

TEST_F(LightTest, TheLightFollowsItsTargetByRowAndTheSpotComesOnBelowRowThree) {
    struct Case {
        int row;
        float target;
        bool spotOn;
    };
    // The targets hold at 0.6 down to row 3, then follow 0.9 - row / 10 and stop at 0: row 5 gives
    // 0.4, row 9 gives 0 and row 20 stays there.
    const Case cases[] = {{0, 0.6f, false}, {3, 0.6f, false}, {4, 0.5f, true}, {5, 0.4f, true},
                          {8, 0.1f, true},  {9, 0.f, true},   {20, 0.f, true}};
    for (const Case& c : cases) {
        character->MyPos = {1, c.row};
        sun->setIntensity(1.f);
        LevelController::HowLight();
        // One step closes a tenth of the gap.
        EXPECT_NEAR(sun->intensity(), 1.f + (c.target - 1.f) * 0.1f, 1e-5f) << "row " << c.row;
        EXPECT_EQ(spot->enabled(), c.spotOn) << "row " << c.row;
        // Each step leaves nine tenths of the gap, so after 300 more it is far below the 1e-4
        // tolerance.
        for (int i = 0; i < 300; ++i) LevelController::HowLight();
        EXPECT_NEAR(sun->intensity(), c.target, 1e-4f) << "row " << c.row;
    }
}

}  // namespace
