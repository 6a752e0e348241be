// Leaving out what the camera cannot see changes nothing on screen: the 99 x 99 level drawn
// with view culling and without it, and with the backdrop tiles hidden behind standing cells
// left out and drawn, at several camera places, gives the same pixels; drawn straight into the
// window, it gives what the copy through an image of its own gives.

#include <filesystem>

#include "LevelShot.h"
#include "engine/render/CullGrid.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/scenery/BackdropCover.h"

namespace {

using namespace testing_support;

// The 99 x 99 bench level as level 1 of an asset folder of its own.
std::string largeLevelAssets() {
    const std::filesystem::path dir = std::filesystem::path(GRUBDELVE_BINARY_DIR) / "render-test-output" / "cull-assets";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(GRUBDELVE_SOURCE_DIR) + "/bench/levels/99.txt", dir / "1.txt",
                               std::filesystem::copy_options::overwrite_existing);
    return dir.string();
}

// Differing pixels of two pictures of the same size.
int differing(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) == b.at(x, y) ? 0 : 1;
    }
    return n;
}

TEST(CullRender, ACulledFrameIsPixelForPixelTheUnculledOneWhereverTheCameraStands) {
    LevelShot shot("", largeLevelAssets());
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(3);
    engine::GameObject* cam = heldCamera();
    ASSERT_NE(cam, nullptr);
    const float depth = cam->position().z;
    // The start, the middle, the bottom corner, and places that cut chunks of the grid.
    const Vec3 places[] = {{1.f, -1.f, depth}, {49.f, -49.f, depth}, {97.f, -97.f, depth}, {12.5f, -37.3f, depth},
                           {-3.f, -20.f, depth}};
    engine::RenderSystem& render = shot.rig.systems.render();
    for (const Vec3& at : places) {
        cam->setPosition(at);
        shot.rig.frames(2);
        // Frames of no time show the same moment twice: once culled, once not.
        render.setViewCulling(true);
        const Bitmap culled = shot.rig.frames(1, 0.0);
        const int culledDraws = shot.rig.gl->lastFrame().drawCalls;
        render.setViewCulling(false);
        const Bitmap whole = shot.rig.frames(1, 0.0);
        render.setViewCulling(true);
        ASSERT_EQ(culled.width(), whole.width());
        EXPECT_EQ(differing(culled, whole), 0) << "camera at " << at.x << ", " << at.y;
        EXPECT_GT(culledDraws, 0);
        if (at == places[1]) culled.writePng(std::string(GRUBDELVE_BINARY_DIR) + "/render-test-output/cull-middle.png");
    }
}

// Faces that meet at one depth (the shared edges of neighbouring cells, the overlapping grass
// caps of two neighbours) show whichever is drawn last, so their order must not depend on what
// else is drawn, nor on which of them rests and which has just moved, nor on where in memory
// their materials happen to lie: each case is drawn both ways round.
TEST(CullRender, FacesMeetingAtOneDepthShowTheSameOneCulledOrNot) {
    struct Case {
        const char* what;
        bool oneMaterial;  // two overlapping squares of one textured material, else two plain ones
        int special;       // 0 or 1: the material also worn far out of view, the one at the lower
                           // address or the other; or (one material) the square that has just moved
    };
    const Case cases[] = {
        {"two materials, the one lower in memory also worn out of view", false, 0},
        {"two materials, the one higher in memory also worn out of view", false, 1},
        {"one material, the left square just moved", true, 0},
        {"one material, the right square just moved", true, 1},
    };
    for (const Case& c : cases) {
        RenderRig rig(320, 240);
        REQUIRE_RIG(rig);
        addCamera(Vec3(0, 0, -6));
        const auto quad = engine::Mesh::quad();  // one mesh, as the cells of a kind share theirs
        std::shared_ptr<engine::Material> looks[2];
        engine::MeshRenderer* squares[2];
        if (c.oneMaterial) {
            auto m = colour({1, 1, 1, 1});
            m->mainTexture = engine::Texture::checker(2, 1, {230, 30, 30, 255}, {30, 230, 30, 255});
            looks[0] = looks[1] = m;
            squares[0] = addMesh(quad, {0.f, 0.f, 0.f}, m);
            squares[1] = addMesh(quad, {0.5f, 0.f, 0.f}, m);
        } else {
            looks[0] = colour({0.9f, 0.1f, 0.1f, 1});
            looks[1] = colour({0.1f, 0.9f, 0.1f, 1});
            squares[0] = addMesh(quad, {0.f, 0.f, 0.f}, looks[0]);
            squares[1] = addMesh(quad, {0.f, 0.f, 0.f}, looks[1]);
            const int lower = looks[0].get() < looks[1].get() ? 0 : 1;
            addMesh(quad, {1000.f, 0.f, 40.f}, looks[c.special == 0 ? lower : 1 - lower]);
        }
        rig.frames(3);
        if (c.oneMaterial) {
            engine::GameObject* o = squares[c.special]->gameObject();
            const Vec3 at = o->position();
            o->setPosition(at + Vec3(0.f, 1.f, 0.f));
            rig.frames(1);
            o->setPosition(at);
            rig.frames(1);
        }
        engine::RenderSystem& render = rig.systems.render();
        render.setViewCulling(true);
        const Bitmap culled = rig.frames(1, 0.0);
        render.setViewCulling(false);
        const Bitmap whole = rig.frames(1, 0.0);
        render.setViewCulling(true);
        EXPECT_EQ(differing(culled, whole), 0) << c.what;
        EXPECT_GT(countDiffering(whole, toRgba({0.1f, 0.1f, 0.3f, 1}), 0, 0, 320, 240), 500) << c.what << ": nothing drawn";
    }
}

TEST(CullRender, BackdropsLeftOutBehindStandingCellsChangeNoPixelAroundDugHoles) {
    LevelShot shot("", largeLevelAssets());
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(3);
    // Holes of every shape a tile's cover can lose: one cell, a row, a column, a diagonal
    // pair (corner to corner) and an L; only plain dirt is dug, so nothing goes off.
    const GridPos holes[] = {{44, 45}, {40, 47}, {41, 47}, {42, 47}, {56, 48}, {56, 49},
                             {56, 50}, {52, 48}, {53, 49}, {42, 52}, {42, 53}, {43, 53}};
    std::vector<GridPos> dug;
    for (const GridPos& h : holes) {
        CubeControl* cell = cellAt(h.x, h.y);
        if (!cell || cell->TypeCube != CubeControl::Dirt_D) continue;
        cell->TryDestroyMe(false);
        dug.push_back(h);
    }
    EXPECT_EQ(dug.size(), std::size(holes));
    shot.rig.frames(3);
    for (const GridPos& h : dug) EXPECT_FALSE(BackdropCover::Covered(h)) << h.x << ", " << h.y;
    EXPECT_TRUE(BackdropCover::Covered({60, 40})) << "solid ground far from the holes";

    engine::GameObject* cam = heldCamera();
    ASSERT_NE(cam, nullptr);
    const float depth = cam->position().z;
    // The holes in the middle of the view, and at its four edges, where lines of sight slant
    // the most.
    const Vec3 places[] = {{49.f, -49.f, depth}, {62.f, -49.f, depth}, {36.f, -49.f, depth}, {49.f, -57.f, depth},
                           {49.f, -41.f, depth}};
    for (int quality : {engine::Quality::kDefault, engine::Quality::kLevels - 1}) {
        engine::Quality::setLevel(quality);
        for (const Vec3& at : places) {
            cam->setPosition(at);
            shot.rig.frames(2);
            const Bitmap without = shot.rig.frames(1, 0.0);
            BackdropCover::SetEnabled(false);
            const Bitmap with = shot.rig.frames(1, 0.0);
            BackdropCover::SetEnabled(true);
            ASSERT_EQ(without.width(), with.width());
            EXPECT_EQ(differing(without, with), 0) << "quality " << quality << ", camera at " << at.x << ", " << at.y;
        }
    }
    engine::Quality::setLevel(engine::Quality::kDefault);
}

// Differing by more than `by` in a colour channel, of two pictures of the same size.
int differingBy(const Bitmap& a, const Bitmap& b, int by) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) > by || std::abs(p.g - q.g) > by || std::abs(p.b - q.b) > by;
        }
    }
    return n;
}

TEST(CullRender, AFrameDrawnStraightIntoTheWindowIsTheFrameCopiedThroughAnImageOfItsOwn) {
    LevelShot shot("", largeLevelAssets());
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(3);
    for (const GridPos& h : {GridPos{44, 45}, GridPos{42, 52}, GridPos{42, 53}, GridPos{43, 53}}) {
        if (CubeControl* cell = cellAt(h.x, h.y)) cell->TryDestroyMe(false);
    }
    engine::GameObject* cam = heldCamera();
    ASSERT_NE(cam, nullptr);
    const float depth = cam->position().z;
    for (const Vec3& at : {Vec3{1.f, -1.f, depth}, Vec3{45.f, -49.f, depth}}) {
        cam->setPosition(at);
        shot.rig.frames(3);
        const Bitmap straight = shot.rig.frames(1, 0.0);
        const bool inWindow = shot.rig.gl->lastFrame().inWindow;
        shot.rig.gl->setDrawIntoWindow(false);
        const Bitmap copied = shot.rig.frames(1, 0.0);
        EXPECT_FALSE(shot.rig.gl->lastFrame().inWindow);
        shot.rig.gl->setDrawIntoWindow(true);
        if (!inWindow) GTEST_SKIP() << "this display's window has no 24-bit depth buffer";
        ASSERT_EQ(straight.width(), copied.width());
        // The window's images have their own layouts in the driver (colour, and depth with a
        // stencil), whose conversions may round the other way: a colour may differ by 1 in
        // 255 here and there, and where two faces meet at the same depth a pixel may show the
        // other one (seen: 3 of 230,400 here, single pixels on the corners of dug cells).
        EXPECT_LE(differingBy(straight, copied, 1), 12) << "camera at " << at.x << ", " << at.y;
        EXPECT_LE(differing(straight, copied), straight.width() * straight.height() / 500)
            << "camera at " << at.x << ", " << at.y;
    }
}

}  // namespace
