#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/CameraController.h"

#include <cmath>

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

// The limits of the view, for a camera 8.5 units in front of the cells' faces with a 60-degree
// field of view: at 16:9 it sees 9.8 units up and down and 17.4 across.
TEST(CameraLimits, TheFramingPointKeepsTheViewInsideTheLevelAndThePlayerUnderTheTopWidgets) {
    const float depth = 8.5f, fov = 60.f, wide = 16.f / 9.f;
    const float halfHeight = depth * std::tan(glm::radians(30.f)), halfWidth = halfHeight * wide;
    using V = engine::Vec2;
    // Inside a large level, nothing changes.
    EXPECT_EQ(CameraController::Limited({20.f, -8.f}, 40, 20, depth, fov, wide, 0.f, -7.f), V(20.f, -8.f));
    // In its lower right corner the view ends at the outer stone column and the last row.
    const V corner = CameraController::Limited({38.f, -18.f}, 40, 20, depth, fov, wide, 0.f, -17.f);
    EXPECT_NEAR(corner.x + halfWidth, 39.5f, 1e-4f);
    EXPECT_NEAR(corner.y - halfHeight, -19.5f, 1e-4f);
    // In its upper left corner at the left stone column; above the top there is only sky.
    const V top = CameraController::Limited({1.f, -1.f}, 40, 20, depth, fov, wide, 0.f, 0.f);
    EXPECT_NEAR(top.x - halfWidth, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(top.y, -1.f);
    // A level narrower and lower than the view stands in the middle, whatever the target: its
    // middle column, and halfway between the top of row 0 and the bottom of its last row.
    for (V target : {V(1.f, -1.f), V(5.f, -3.f)}) {
        EXPECT_EQ(CameraController::Limited(target, 7, 4, depth, fov, wide, 0.f, 0.f), V(3.f, -1.5f));
    }
    // A player high above the framing point (a camera that lags behind a climb) keeps its cell
    // below the widgets along the top 15 percent of the screen.
    const V lifted = CameraController::Limited({20.f, -9.f}, 40, 20, depth, fov, wide, 0.15f, -4.f);
    EXPECT_NEAR(lifted.y + halfHeight - 0.15f * 2.f * halfHeight, -4.f + 0.5f, 1e-4f);
    // The taller screen of a phone held upright sees fewer columns: the same rules.
    const float tall = 9.f / 16.f;
    EXPECT_NEAR(CameraController::Limited({38.f, -10.f}, 40, 20, depth, fov, tall, 0.f, -9.f).x + halfHeight * tall, 39.5f, 1e-4f);
}

}  // namespace
