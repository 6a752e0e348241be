// The level camera's limits as the screen shows them: in the lower right corner of a level
// larger than the view the picture ends at the outer stone column and the last row, with no
// earth beyond them; a level narrower than the view stands in the middle of the screen.
//
// The fixture levels (tests/fixtures/levels/wide): 1.txt is 40 x 20 cells of dirt in a stone
// frame with a hollow in its lower right corner; 2.txt is 7 columns wide.

#include "LevelShot.h"
#include "engine/ui/RectTransform.h"

using namespace testing_support;

namespace {

const std::string kWide = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/wide";

// The world point on the cells' front faces (z = -0.5) seen at a screen pixel.
Vec3 onFront(engine::Vec2 pixel) {
    engine::Camera* camera = engine::Camera::main();
    const Vec3 eye = camera->gameObject()->position();
    const float halfHeight = (-0.5f - eye.z) * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float h = static_cast<float>(kHeight), w = static_cast<float>(kWidth);
    return {eye.x + (pixel.x - 0.5f * w) / (0.5f * h) * halfHeight, eye.y + (pixel.y - 0.5f * h) / (0.5f * h) * halfHeight, -0.5f};
}

TEST(CameraLimits, InTheLowerRightCornerThePictureEndsAtTheStoneFrame) {
    LevelShot shot("", kWide, 0, 1);
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(3);
    engine::GameObject* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    player->setPosition({38.f, -18.f, 0.f});  // in the hollow of the corner
    Bitmap img = shot.rig.frames(300);
    keep(img, "camera-corner");
    ASSERT_NEAR(player->position().x, 38.f, 0.2f);

    // The screen's right edge and bottom edge lie on the stone frame's outer faces.
    const Vec3 corner = onFront({static_cast<float>(kWidth), 0.f});
    EXPECT_NEAR(corner.x, 39.5f, 0.02f) << "the right edge of the screen is the level's";
    EXPECT_NEAR(corner.y, -19.5f, 0.02f) << "the bottom edge of the screen is the level's";
    // What the last pixel column and row show is the stone of the frame, as its cells show it.
    const Colour stone = shot.average(img, LevelShot::front(39, 14), 3);
    const Colour dirt = shot.average(img, LevelShot::front(34, 14), 3);
    ASSERT_GT(stone.distance(dirt), 40.f) << "stone and dirt tell apart";
    auto edge = [&](int x, int y) {
        Colour sum;
        for (int d = -3; d <= 3; ++d) {
            const Rgba8 c = img.at(x, y + d);
            sum.r += c.r / 7.f, sum.g += c.g / 7.f, sum.b += c.b / 7.f;
        }
        return sum;
    };
    for (int y : {kHeight / 2, kHeight / 3}) {  // window rows from the top
        const Colour seen = edge(kWidth - 2, y);
        EXPECT_LT(seen.distance(stone), seen.distance(dirt)) << "right edge, row " << y << ": stone, not earth";
    }
    const Colour bottom = edge(kWidth / 2, kHeight - 5);
    EXPECT_LT(bottom.distance(stone), bottom.distance(dirt)) << "bottom edge: the stone of the last row";
}

TEST(CameraLimits, ALevelNarrowerThanTheViewStandsInTheMiddle) {
    LevelShot shot("", kWide, 0, 2);
    REQUIRE_RIG(shot.rig);
    Bitmap img = shot.rig.frames(30);
    keep(img, "camera-narrow");
    // The middle column (3 of 0..6) at the middle of the screen.
    EXPECT_NEAR(shot.screen({3.f, 0.f, -0.5f}).x, kWidth / 2.f, 1.f);
    // The walk to the right end leaves it there.
    engine::GameObject* player = engine::findWithTag("Player");
    player->setPosition({5.f, 0.f, 0.f});
    shot.rig.frames(200);
    EXPECT_NEAR(shot.screen({3.f, 0.f, -0.5f}).x, kWidth / 2.f, 1.f);
}

}  // namespace
