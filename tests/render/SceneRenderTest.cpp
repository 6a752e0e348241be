// Pictures of small scenes: where things appear, material lists, texture offsets, lights,
// quality levels and effect quads.

#include <cmath>

#include "RenderRig.h"
#include "engine/render/OcclusionMap.h"
#include "engine/render/RenderSystem.h"

using namespace testing_support;
using engine::GameObject;
using LightType = engine::Light::Type;
using engine::Mesh;

namespace {

// Builds a small scene in a fresh 320 by 240 rig per test, renders it and checks chosen pixels,
// and in places the backend's frame statistics. World points become pixels through the camera's
// worldToScreenPoint and then pixelAt, which flips the row because the screen counts from the
// bottom and the image from the top. The rig must come first in a test: its constructor resets the
// shared quality level and ambient light, and objects made afterwards join its scene.
const Vec4 kClear(0.1f, 0.1f, 0.3f, 1.f);

TEST(SceneRender, TheScreenshotIsTheWindowsSizeAndShowsTheCubeWhereItStands) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    const Vec3 at(1.5f, 1.f, 0.f);
    addMesh(Mesh::cube(), at, colour({0.9f, 0.1f, 0.1f, 1}));

    Bitmap img = rig.frames(3);
    keep(img, "cube");
    ASSERT_EQ(img.width(), 320);
    ASSERT_EQ(img.height(), 240);
    const Rgba8 bg = toRgba(kClear);
    EXPECT_TRUE(near(img.at(2, 2), bg)) << "a corner shows the clear colour";
    // Unlit, the material shows its plain colour: 0.9 * 255 = 229.5 rounds to 230 and 0.1 * 255 =
    // 25.5 to 26.
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint(at)), {230, 26, 26, 255}));
    // Neither mirrored left-right nor upside down.
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({-1.5f, 1.f, 0.f})), bg));
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({1.5f, -1.f, 0.f})), bg));
    // One unit at six units' distance with a 60 degree view is about 35 pixels across here.
    int red = countDiffering(img, bg, 0, 0, 320, 240);
    // The near face is 5.5 units away, so about 38 pixels square or 1430 in all; narrow strips of
    // two sides add some 300. The bounds catch a wrong scale or field of view, not small shifts of
    // an edge.
    EXPECT_GT(red, 900);
    EXPECT_LT(red, 2200);
}

TEST(SceneRender, MaterialListsCoverTheirSubMeshesAndFacesTurnedAwayAreNotDrawn) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    // A box whose face towards the camera (-z) is sub-mesh 1.
    auto box = engine::MeshBuilder().box(Vec3(0), Vec3(1), {0, 0, 0, 0, 0, 1}).build();
    auto* r = addMesh(box, {0, 0, 0}, colour({0.9f, 0.1f, 0.1f, 1}));
    // Replaces the one material given to addMesh. Entry i paints sub-mesh i, so the near face
    // turns green and the other five stay red.
    r->setMaterials({colour({0.9f, 0.1f, 0.1f, 1}), colour({0.1f, 0.9f, 0.1f, 1})});
    addMesh(Mesh::quad(), {-2, 0, 0}, colour({1, 1, 1, 1}));
    auto* away = addMesh(Mesh::quad(), {2, 0, 0}, colour({1, 1, 1, 1}));
    // Half a turn about the vertical axis leaves the quad's back towards the camera. The unturned
    // quad at x = -2 is the control: it proves that such a quad shows at all.
    away->gameObject()->setRotation(glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0)));

    Bitmap img = rig.frames(2);
    keep(img, "material-list");
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({0, 0, -0.5f})), {26, 230, 26, 255}));
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({-2, 0, 0})), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({2, 0, 0})), toRgba(kClear)));
}

TEST(SceneRender, TheMainTextureOffsetMovesTheTextureAlongItsVerticalAxis) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -3), kClear);
    // Upper half white, lower half black.
    engine::Bitmap pic(4, 4, {0, 0, 0, 255});
    // Row 0 is the top of a bitmap, so rows 0 and 1 are the upper half.
    for (int x = 0; x < 4; ++x) {
        pic.set(x, 0, {255, 255, 255, 255});
        pic.set(x, 1, {255, 255, 255, 255});
    }
    auto m = colour({1, 1, 1, 1});
    m->mainTexture = std::make_shared<engine::Texture>(pic);
    auto* r = addMesh(Mesh::quad(2.f), {0, 0, 0}, m);
    // The quad spans -1 to 1, so these points lie in the middle of the two halves, well away from
    // the edge where filtering would mix black and white.
    const Vec3 upper(0, 0.5f, 0), lower(0, -0.5f, 0);

    Bitmap before = rig.frames(1);
    EXPECT_GT(brightness(pixelAt(before, cam->worldToScreenPoint(upper))), 200);
    EXPECT_LT(brightness(pixelAt(before, cam->worldToScreenPoint(lower))), 50);

    // Half a texture up, with wrapping: the upper point moves from v = 0.75 to 1.25, which is 0.25
    // and black, and the lower one from 0.25 to 0.75, which is white. The change goes through the
    // renderer's material(), not through m, so that the last check can tell the two apart.
    r->material()->setTextureOffset("_MainTex", {0.f, 0.5f});
    Bitmap after = rig.frames(1);
    EXPECT_LT(brightness(pixelAt(after, cam->worldToScreenPoint(upper))), 50);
    EXPECT_GT(brightness(pixelAt(after, cam->worldToScreenPoint(lower))), 200);
    EXPECT_EQ(m->mainTextureOffset, engine::Vec2(0.f)) << "the shared material keeps its offset";
}

TEST(SceneRender, LightsAddToTheAmbientTermAndGoDarkWhenSwitchedOff) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    // Has to follow the rig, whose constructor sets another ambient light.
    engine::RenderSettings::setAmbientLight(Vec3(0.2f));
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    addMesh(Mesh::cube(2.f), {0, 0, 0}, colour({0.7f, 0.7f, 0.7f, 1}, true));
    const Vec3 face(0, 0, -1);  // the middle of the face towards the camera
    // Renders a new frame at each call, so a result reflects the lights as they are at that
    // moment.
    auto lit = [&] { return brightness(pixelAt(rig.frames(1), cam->worldToScreenPoint(face))); };

    const int ambientOnly = lit();
    EXPECT_NEAR(ambientOnly, 0.2 * 0.7 * 255, 8);

    // Shines straight along +z onto the face, so the full intensity counts: (0.2 + 0.6) * 0.7 *
    // 255 is about 143, against 36 from the ambient light alone.
    engine::Light* sun = addLight(LightType::Directional, {0, 5, -5}, {0, 0, 1}, 0.6f);
    const int withSun = lit();
    EXPECT_NEAR(withSun, (0.2 + 0.6) * 0.7 * 255, 10);
    sun->setIntensity(0.3f);
    EXPECT_LT(lit(), withSun);
    // The sun must be off before the spot light is tried, as that is measured against the ambient
    // value.
    sun->setEnabled(false);
    EXPECT_NEAR(lit(), ambientOnly, 3);

    engine::Light* spot = addLight(LightType::Spot, {0, 0, -4}, {0, 0, 1}, 1.f);
    spot->setRange(10.f);
    spot->setSpotAngle(40.f);
    EXPECT_GT(lit(), ambientOnly + 30) << "the cone covers the face";
    spot->gameObject()->lookAlong({0, 1, 0});
    EXPECT_NEAR(lit(), ambientOnly, 3) << "the cone points away";
}

TEST(SceneRender, QualityLevelsChangeTheRenderScaleAndMultisampling) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    addMesh(Mesh::cube(), {0, 0, 0}, colour({0.9f, 0.1f, 0.1f, 1}));
    struct Case {
        int level;
        // The sizes are the window's times the level's scale: 160 / 320 is 0.5 for level 0 and 272
        // / 320 is 0.85 for level 2.
        int sceneWidth, sceneHeight, samples;
    };
    // `samples` is what the level asks for; the frame gets the most the driver offers up to
    // that (a driver without 2x draws level 3 without multisampling rather than with 4x).
    const Case cases[] = {{0, 160, 120, 0}, {2, 272, 204, 0}, {3, 320, 240, 2}, {5, 320, 240, 8}};
    int lastOffered = 0;
    for (int asked = 0; asked <= 16; ++asked) {
        const int offered = rig.gl->samplesFor(asked);
        EXPECT_LE(offered, asked);
        EXPECT_NE(offered, 1) << "one sample is no multisampling";
        EXPECT_GE(offered, lastOffered) << "asking for more never gives less";
        // After the loop this holds the answer for 16 samples; zero means the driver offers no
        // multisampling in that range, and the check on the top level is then skipped.
        lastOffered = offered;
    }
    for (const Case& c : cases) {
        engine::Quality::setLevel(c.level);
        Bitmap img = rig.frames(1);
        const auto& s = rig.gl->lastFrame();
        EXPECT_EQ(s.sceneWidth, c.sceneWidth) << "level " << c.level;
        EXPECT_EQ(s.sceneHeight, c.sceneHeight) << "level " << c.level;
        EXPECT_EQ(s.samples, rig.gl->samplesFor(c.samples)) << "level " << c.level;
        if (c.level == engine::Quality::kLevels - 1 && lastOffered > 0) {
            EXPECT_GT(s.samples, 0) << "the top level multisamples";
        }
        // The picture read back keeps the window's size even where the scene was drawn smaller.
        EXPECT_EQ(img.width(), 320);
        EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({0, 0, -0.5f})), {230, 26, 26, 255}))
            << "level " << c.level;
    }
}

TEST(SceneRender, EffectQuadsFaceTheCameraAndThinOutAtLowQuality) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -10), kClear);
    cam->gameObject()->setRotation(glm::angleAxis(glm::radians(30.f), Vec3(0, 1, 0)));
    rig.systems.render().addContributor([](engine::FrameData& f) {
        for (int i = 0; i < 40; ++i) {
            engine::BillboardItem b;
            // Eight columns by five rows, x from -4 to 3 and y from -2 to 2. Quad 20 lands on the
            // origin, the point probed below.
            b.position = Vec3(-4 + (i % 8), -2 + i / 8, 0);
            b.size = engine::Vec2(0.5f);
            b.color = Vec4(1, 1, 0, 1);
            f.billboards.push_back(b);
        }
    });
    Bitmap img = rig.frames(1);
    EXPECT_EQ(rig.gl->lastFrame().billboards, 40);
    // Turned with the camera, a quad still shows its full face: its centre is bright yellow.
    Rgba8 c = pixelAt(img, cam->worldToScreenPoint({0, 0, 0}));
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 120);

    engine::Quality::setLevel(0);
    rig.frames(1);
    // The contributor still offers forty quads; level 0 keeps a quarter of them.
    EXPECT_EQ(rig.gl->lastFrame().billboards, 10);
}

TEST(SceneRender, AQuadDrawnOnTopShowsThroughTheSolidInFrontAndOthersDoNot) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    addMesh(Mesh::cube(), Vec3(0.f), colour({0.2f, 0.2f, 0.9f, 1}));
    // Two green quads inside the cube, behind its front face: the left one drawn on top.
    rig.systems.render().addContributor([](engine::FrameData& f) {
        for (float x : {-0.25f, 0.25f}) {
            engine::BillboardItem b;
            // The cube's front face is at z = -0.5, so both quads fail an ordinary depth test.
            // They span 0.1 to 0.4 either side of the middle and do not overlap.
            b.position = Vec3(x, 0.f, 0.f);
            b.size = engine::Vec2(0.3f);
            b.color = Vec4(0, 1, 0, 1);
            b.onTop = x < 0.f;
            f.billboards.push_back(b);
        }
    });
    Bitmap img = rig.frames(1);
    keep(img, "billboard-on-top");
    const Rgba8 seen = pixelAt(img, cam->worldToScreenPoint({-0.25f, 0.f, 0.f}));
    const Rgba8 hidden = pixelAt(img, cam->worldToScreenPoint({0.25f, 0.f, 0.f}));
    EXPECT_GT(seen.g, 200) << "through the cube";
    EXPECT_LT(seen.b, 100);
    EXPECT_LT(hidden.g, 100) << "behind the cube's face";
    EXPECT_GT(hidden.b, 150);
}

TEST(SceneRender, AnOcclusionMapShadesOnlyTheSurfacesThatReceiveItAndOnlyNearItsCoveredTexels) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::RenderSettings::setAmbientLight(Vec3(0.8f));
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    // Two grey planes side by side, the left one receiving occlusion.
    auto receiving = colour({0.8f, 0.8f, 0.8f, 1}, true);
    receiving->receivesOcclusion = true;
    addMesh(Mesh::quad(3.f), {-1.6f, 0, 0}, receiving);
    addMesh(Mesh::quad(3.f), {1.6f, 0, 0}, colour({0.8f, 0.8f, 0.8f, 1}, true));
    auto at = [&](const Bitmap& img, Vec3 p) { return brightness(pixelAt(img, cam->worldToScreenPoint(p))); };

    // The reference picture, taken before any map exists; later checks compare the same points in
    // both.
    const Bitmap without = rig.frames(1);
    // Texels one unit square from (-4, 2): texel (c, r) centred on (-3.5 + c, 1.5 - r). One
    // covered texel in the middle of each plane's row.
    auto* map = GameObject::create("Shade")->addComponent<engine::OcclusionMap>();
    map->reset(8, 4, {-4.f, 2.f}, 1.f);
    map->setCovered(2, 2, true);  // centred on (-1.5, -0.5)
    // Lies under the right plane, so only the missing receivesOcclusion flag can keep that plane
    // unshaded.
    map->setCovered(5, 2, true);  // centred on (1.5, -0.5)
    EXPECT_TRUE(map->covered(2, 2));
    EXPECT_FALSE(map->covered(3, 2));
    EXPECT_FALSE(map->covered(-1, 2)) << "outside the map";
    // Made before the next frame, so a write that strayed into the map could show in the picture.
    map->setCovered(20, 20, true);  // outside: nothing happens
    const Bitmap with = rig.frames(1);
    keep(with, "occlusion-map");

    // The far point sits between the centres of rows 0 and 1 in column 1, and no texel there is
    // covered.
    const Vec3 onCovered(-1.5f, -0.5f, 0.f), beside(-1.5f, 0.25f, 0.f), far(-2.5f, 1.2f, 0.f);
    EXPECT_NEAR(at(without, onCovered), at(without, far), 3) << "the plane is even without a map";
    // A covered texel's centre gets the full shade, so the ambient brightness is scaled by 1 -
    // depth.
    EXPECT_NEAR(at(with, onCovered), (1.f - map->depth) * at(without, onCovered), 6) << "wholly covered";
    EXPECT_LT(at(with, beside), at(without, beside) - 20) << "three quarters of a texel away: the shade fades out";
    EXPECT_GT(at(with, beside), at(with, onCovered) + 20);
    EXPECT_NEAR(at(with, far), at(without, far), 3) << "far from any covered texel";
    EXPECT_NEAR(at(with, {1.5f, -0.5f, 0.f}), at(without, {1.5f, -0.5f, 0.f}), 3) << "a plane that does not receive it";

    // Switched off, the map shades nothing.
    map->setEnabled(false);
    EXPECT_NEAR(at(rig.frames(1), onCovered), at(without, onCovered), 3);
    // Ambient light is shared state that outlives this rig, so it goes back to the value the rig's
    // constructor sets.
    engine::RenderSettings::setAmbientLight(Vec3(0.35f, 0.36f, 0.42f));
}

}  // namespace
