// What stands behind and beyond the grid: backdrop tiles at the cells a level file leaves
// open, and the sky and hills, drawn only while the camera sees over the ground.

#include <gtest/gtest.h>

#include <set>

#include "ScenerySupport.h"
#include "engine/input/Input.h"
#include "game/player/CameraController.h"
#include "game/scenery/FarScenery.h"

namespace {

using scenery_test::SceneryTest;

TEST_F(SceneryTest, CellsTheFileLeavesOpenBelowTheOpenAirRowGetABackdropTile) {
    // A cave in row 1, a short row 2, and the empty row after the closing line feed.
    for (int level : {1, 16}) {
        WriteLevel(level, "X    X\nXD  DX\nXDD\nXXXXXX\n");
        Start(level);
        engine::GameObject* holes = Piece("Holes");
        ASSERT_NE(holes, nullptr);
        std::set<std::pair<int, int>> at;
        for (size_t i = 0; i < holes->childCount(); ++i) {
            engine::GameObject* tile = holes->child(i);
            const engine::Vec3 p = tile->position();
            at.insert({engine::roundToInt(p.x), -engine::roundToInt(p.y)});
            EXPECT_FLOAT_EQ(p.z, 0.52f);
            const auto names = Names(tile);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(names[0].rfind(level > 15 ? "Materials/Winter/Back" : "Materials/Back", 0), 0u) << names[0];
        }
        EXPECT_EQ(at, (std::set<std::pair<int, int>>{{2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}})) << "level " << level;
    }
}

TEST_F(SceneryTest, TheSkyAndTheHillsAreNotDrawnWhileTheGroundFillsTheView) {
    engine::Screen::setSize(1280, 720);
    std::string level = "X          X\n";
    for (int r = 1; r < 30; ++r) level += "XDDDDDDDDDDX\n";
    WriteLevel(1, level + "XXXXXXXXXXXX\n");
    Start(1);
    engine::GameObject* cam = engine::findWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    cam->getComponent<CameraController>()->setEnabled(false);
    struct Case {
        float y;
        bool seen;
    };
    // The camera looks from z = -9; the level's front and the ground line are at z = -0.5, y = -0.5.
    for (const Case& c : {Case{-1.f, true}, Case{-5.f, true}, Case{-6.f, false}, Case{-20.f, false}, Case{-2.f, true}}) {
        cam->setPosition({5.f, c.y, cam->position().z});
        Frames(1);
        for (const char* piece : {"Sky", "HillsNear", "HillsFar"}) {
            auto* r = Piece(piece)->getComponent<engine::MeshRenderer>();
            EXPECT_EQ(r->enabled(), c.seen) << piece << " with the camera at y " << c.y;
        }
    }
}

}  // namespace
