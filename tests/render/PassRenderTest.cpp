// How the backend draws a frame for less work while it shows the same pictures: flat meshes lit
// once per vertex, faces towards the camera first, the interface behind opaque pictures left
// out (and the 3D scene with it when they cover the screen), mipmaps made by the backend.

#include <algorithm>
#include <cstdlib>

#include "RenderRig.h"
#include "engine/render/RenderSystem.h"

using namespace testing_support;
using engine::Mesh;
using LightType = engine::Light::Type;

namespace {

const Vec4 kClear(0.1f, 0.1f, 0.3f, 1.f);

// The largest difference of one channel between two pictures of one size.
int largestDifference(const Bitmap& a, const Bitmap& b) {
    int most = 0;
    for (size_t i = 0; i < a.bytes().size(); ++i) most = std::max(most, std::abs(a.bytes()[i] - b.bytes()[i]));
    return most;
}

// The cube with one more triangle, of no area, whose corners have three different normals: the
// mesh is no longer flat, so it is lit pixel by pixel, and it shows just as the cube does.
std::shared_ptr<Mesh> roundedCube() {
    auto m = Mesh::cube();
    const auto first = static_cast<uint32_t>(m->positions.size());
    for (Vec3 n : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        m->positions.push_back(Vec3(0.f));
        m->normals.push_back(n);
        m->uvs.push_back(engine::Vec2(0.f));
    }
    m->indices.insert(m->indices.end(), {first, first + 1, first + 2});
    m->subMeshes.back().indexCount += 3;
    m->changed();
    return m;
}

TEST(PassRender, AFlatMeshLitOncePerVertexShowsAsLitPixelByPixel) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    addCamera(Vec3(0.6f, 0.8f, -4), kClear);
    addLight(LightType::Directional, {0, 5, -5}, {0.4f, -0.7f, 0.6f}, 0.7f);
    addLight(LightType::Directional, {0, 5, -5}, {-0.5f, 0.2f, 0.8f}, 0.3f);
    auto tinted = colour({0.8f, 0.6f, 0.4f, 1}, true);
    tinted->emission = Vec3(0.05f, 0.f, 0.f);
    auto* cube = addMesh(Mesh::cube(1.5f), {0, 0, 0}, tinted);
    const Bitmap flat = rig.frames(2);
    keep(flat, "pass-flat");

    cube->setMesh(roundedCube());
    cube->gameObject()->setLocalScale(Vec3(1.5f));
    const Bitmap perPixel = rig.frames(2);
    keep(perPixel, "pass-per-pixel");
    EXPECT_LE(largestDifference(flat, perPixel), 2);
    EXPECT_GT(countDiffering(flat, toRgba(kClear), 0, 0, 320, 240), 3000) << "the cube shows";

    // A spot light is summed pixel by pixel in both builds.
    engine::Light* spot = addLight(LightType::Spot, {0, 0, -3}, {0, 0, 1}, 1.f);
    spot->setRange(8.f);
    spot->setSpotAngle(30.f);
    const Bitmap spotPerPixel = rig.frames(2);
    cube->setMesh(Mesh::cube());
    const Bitmap spotFlat = rig.frames(2);
    EXPECT_LE(largestDifference(spotFlat, spotPerPixel), 2);
    EXPECT_GT(largestDifference(spotFlat, flat), 30) << "the spot lights the face";
}

TEST(PassRender, SideFacesBehindNeighboursDrawnAfterThemChangeNothing) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    addCamera(Vec3(0, 0, -5), kClear);
    addLight(LightType::Directional, {0, 5, -5}, {0.3f, -0.5f, 1.f}, 0.6f);
    // A row of cubes whose materials alternate, so that a run's sides would otherwise be drawn
    // before the next run's fronts; and a backdrop behind them.
    auto a = colour({0.8f, 0.3f, 0.2f, 1}, true), b = colour({0.2f, 0.7f, 0.3f, 1}, true);
    for (int x = -3; x <= 3; ++x) addMesh(Mesh::cube(), {float(x), 0, 0}, (x & 1) ? a : b);
    auto back = colour({0.9f, 0.9f, 0.9f, 1}, true);
    back->renderOrder = 1;
    addMesh(Mesh::quad(12.f), {0, 0, 0.6f}, back);
    const Bitmap img = rig.frames(2);
    keep(img, "pass-row");
    // Every cube's front shows its own colour over its whole middle, none of a neighbour's side.
    engine::Camera* cam = engine::Camera::main();
    for (int x = -3; x <= 3; ++x) {
        const Rgba8 front = pixelAt(img, cam->worldToScreenPoint({x - 0.4f, 0, -0.5f}));
        EXPECT_TRUE(near(front, pixelAt(img, cam->worldToScreenPoint({x + 0.4f, 0, -0.5f})), 2)) << x;
        EXPECT_TRUE(near(front, pixelAt(img, cam->worldToScreenPoint({float(x), 0.4f, -0.5f})), 2)) << x;
    }
    EXPECT_TRUE(near(pixelAt(img, cam->worldToScreenPoint({0, 2, 0.6f})), {230, 230, 230, 255}, 60))
        << "the backdrop shows above the row";
}

// A texture that tells when it is painted.
std::shared_ptr<engine::Texture> watched(bool* painted, Rgba8 colour) {
    return std::make_shared<engine::Texture>(8, 8, [painted, colour](Bitmap& out) {
        *painted = true;
        out = Bitmap(8, 8, colour);
    });
}

engine::OverlayItem picture(engine::Vec2 min, engine::Vec2 max, const engine::Texture* texture, Vec4 tint = Vec4(1.f)) {
    engine::OverlayItem item;
    item.min = min;
    item.max = max;
    item.texture = texture;
    item.color = tint;
    return item;
}

TEST(PassRender, WhatOpaquePicturesCoverIsNeitherPaintedNorDrawnAndACoveredScreenDrawsNoScene) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    engine::Camera* cam = addCamera(Vec3(0, 0, -6), kClear);
    addMesh(Mesh::cube(2.f), {0, 0, 0}, colour({0.9f, 0.1f, 0.1f, 1}));
    bool underPainted = false, leftPainted = false, rightPainted = false, framePainted = false;
    auto under = watched(&underPainted, {0, 255, 0, 255});
    auto left = watched(&leftPainted, {200, 120, 40, 255});
    auto right = watched(&rightPainted, {40, 120, 200, 255});
    auto clearFrame = std::make_shared<engine::Texture>(8, 8, [&framePainted](Bitmap& out) {
        framePainted = true;
        out = Bitmap(8, 8, {255, 255, 255, 0});  // see-through: it covers nothing
    });
    float curtain = 1.f;  // how much of the screen the two halves cover, from the middle out
    rig.systems.render().addContributor([&](engine::FrameData& f) {
        f.overlay.push_back(picture({100, 20}, {220, 100}, under.get()));
        f.overlay.push_back(picture({0, 0}, {160 * curtain, 240}, left.get()));
        f.overlay.push_back(picture({320 - 160 * curtain, 0}, {320, 240}, right.get()));
        f.overlay.push_back(picture({0, 0}, {320, 240}, clearFrame.get()));
    });

    Bitmap closed = rig.frames(1);
    EXPECT_TRUE(leftPainted && rightPainted && framePainted);
    EXPECT_FALSE(underPainted) << "the picture under the two halves is not painted";
    EXPECT_TRUE(rig.gl->lastFrame().sceneHidden);
    EXPECT_TRUE(near(closed.at(150, 120), {200, 120, 40, 255}, 2));
    EXPECT_TRUE(near(closed.at(170, 120), {40, 120, 200, 255}, 2));

    curtain = 0.8f;  // a gap in the middle shows the cube and the picture
    Bitmap open = rig.frames(1);
    EXPECT_TRUE(underPainted);
    EXPECT_FALSE(rig.gl->lastFrame().sceneHidden);
    EXPECT_TRUE(near(open.at(160, 179), {0, 255, 0, 255}, 2)) << "the picture shows in the gap";
    EXPECT_TRUE(near(pixelAt(open, cam->worldToScreenPoint({0, 0.5f, -1})), {230, 26, 26, 255}))
        << "the cube shows in the gap above the picture";

    // A half-transparent tint covers nothing either.
    curtain = 1.f;
    rig.systems.render().addContributor([](engine::FrameData& f) {
        f.overlay.push_back(picture({0, 0}, {320, 240}, nullptr, Vec4(0, 0, 0, 0.5f)));
    });
    rig.frames(1);
    EXPECT_TRUE(rig.gl->lastFrame().sceneHidden) << "the halves under the tint still cover the screen";
}

TEST(PassRender, AMinifiedPictureShowsTheAverageOfItsPixels) {
    RenderRig rig(320, 240);
    REQUIRE_RIG(rig);
    // Black and white columns one pixel wide, drawn eight times smaller than painted.
    Bitmap stripes(256, 256, {0, 0, 0, 255});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; x += 2) stripes.set(x, y, {255, 255, 255, 255});
    }
    auto texture = std::make_shared<engine::Texture>(stripes);
    rig.systems.render().addContributor([&](engine::FrameData& f) {
        f.overlay.push_back(picture({0, 0}, {32, 32}, texture.get()));
    });
    const Bitmap img = rig.frames(1);
    for (int y = 212; y < 236; y += 5) {
        for (int x = 4; x < 28; x += 5) EXPECT_TRUE(near(img.at(x, y), {128, 128, 128, 255}, 6)) << x << "," << y;
    }
}

}  // namespace
