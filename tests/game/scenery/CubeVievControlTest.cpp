// The look behaviour of cells in a level: the flowing lava and the broken look of cracked dirt.

#include <gtest/gtest.h>

#include "../level/LevelSceneSupport.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/CubeVievControl.h"

namespace {

using level_scene::LevelSceneTest;

struct CubeVievControlTest : LevelSceneTest {
    engine::MeshRenderer* Renderer(int c, int r) {
        CubeControl* cell = Cell(c, r);
        return cell ? cell->gameObject()->getComponent<engine::MeshRenderer>() : nullptr;
    }
};

TEST_F(CubeVievControlTest, LavaFlowsAlongItsTextureAndTheOffsetStaysWithinZeroAndOne) {
    WriteLevel(1, "X  X\nXLDX\nXXXX\n");
    Start(1);
    auto* look = Cell(1, 1)->gameObject()->getComponent<CubeVievControl>();
    ASSERT_TRUE(look->scrol);
    EXPECT_FALSE(Cell(2, 1)->gameObject()->getComponent<CubeVievControl>()->scrol) << "dirt stands still";
    // ScrolSpeed 0.2: a fifth of the texture a second; past a whole length it starts over.
    struct Case {
        double seconds;
        float offset;
    };
    double now = 1.0 / 60;
    for (const Case& c : {Case{1.0, 0.2f}, Case{2.5, 0.5f}, Case{6.0, 0.2f}}) {
        Seconds(c.seconds - now);
        now = c.seconds;
        EXPECT_NEAR(look->offset, c.offset, 0.01f) << c.seconds;
        EXPECT_GE(look->offset, 0.f);
        EXPECT_LE(look->offset, 1.f);
        EXPECT_EQ(Renderer(1, 1)->material()->textureOffset(engine::Material::kMainTexture), engine::Vec2(0.f, look->offset));
    }
}

TEST_F(CubeVievControlTest, CrackedDirtTakesItsBrokenLookAsItStartsToCollapse) {
    WriteLevel(1, "X  X\nXTDX\nXXXX\n");
    Start(1);
    const auto whole = Renderer(1, 1)->sharedMaterial();
    Cell(1, 1)->StartLongDestroy();
    Frames(1);
    const auto broken = Renderer(1, 1)->sharedMaterial();
    EXPECT_NE(broken, whole);
    EXPECT_NE(broken->mainTexture, whole->mainTexture);
}

}  // namespace
