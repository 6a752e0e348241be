/*
 * Moves a player by hand and checks when the camera starts to follow, how fast it closes in and
 * where it comes to rest, over frames of a fixed length. The fixture sets a dead zone of 1 and a
 * follow rate of 2, which tests may override between batches of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CameraController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CameraTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* player = nullptr;
    CameraController* cam = nullptr;
    void SetUp() override {
        player = engine::GameObject::create("Player");
        player->setTag("Player");
        auto* camera = engine::GameObject::create("Camera");
        camera->setPosition({0, 0, -10});
        cam = camera->addComponent<CameraController>();
        cam->StartDistanceMove = 1.f;
        cam->SpeedLerp = 2.f;
    }
    engine::Vec3 camPos() { return cam->gameObject()->position(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
};

TEST_F(CameraTest, StaysInsideTheDeadZoneAndFollowsBeyondItUntilCaughtUp) {
    player->setPosition({0.8f, 0, 0});
    frames(10);
    EXPECT_EQ(camPos(), engine::Vec3(0, 0, -10)) << "inside the dead zone at rest";

    player->setPosition({3, 0, 0});
    frames(1);
    EXPECT_TRUE(cam->go);
    EXPECT_GT(camPos().x, 0.f);
    // Once following it goes on inside the dead zone and rests within 0.01 of the target.
    frames(400);
    EXPECT_FALSE(cam->go);
    EXPECT_NEAR(camPos().x, 3.f, 0.011f);
    EXPECT_FLOAT_EQ(camPos().z, -10.f) << "depth never changes";
}

TEST_F(CameraTest, FollowRateExtremes) {
    player->setPosition({5, -2, 0});
    // 100 / 60 is about 1.67. Landing exactly on the player shows that a step never goes past the
    // full gap.
    cam->SpeedLerp = 100.f;  // rate x dt of 1 or more: one jump
    frames(1);
    EXPECT_FLOAT_EQ(camPos().x, 5.f);
    EXPECT_FLOAT_EQ(camPos().y, -2.f);

    cam->SpeedLerp = 0.f;
    player->setPosition({9, -2, 0});
    frames(30);
    // The gap of 4 is beyond the dead zone and never closes, so the camera stays in its following
    // state.
    EXPECT_TRUE(cam->go);
    EXPECT_FLOAT_EQ(camPos().x, 5.f) << "a rate of 0 never moves";
}

TEST_F(CameraTest, FramesTheOffsetPointAndStandsStillWhilePaused) {
    cam->offsetX = 1.f;
    cam->offsetY = 2.f;
    player->setPosition({4, -3, 0});
    engine.setTimeScale(0.f);
    frames(30);
    EXPECT_EQ(camPos(), engine::Vec3(0, 0, -10));
    engine.setTimeScale(1.f);
    frames(600);
    // The goal is the player's position plus the offset: 4 + 1 = 5 across and -3 + 2 = -1 up.
    EXPECT_NEAR(camPos().x, 5.f, 0.011f);
    EXPECT_NEAR(camPos().y, -1.f, 0.011f);
}

}  // namespace
