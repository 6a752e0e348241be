// What the render system hands to a backend, seen through the null backend.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CullGrid.h"
#include "engine/anim/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Each call makes a new material, so two of the same name still differ by pointer, which is how
// the tests tell draws apart.
std::shared_ptr<Material> mat(const char* name) { return std::make_shared<Material>(name); }

// Runs a real engine with one tagged camera at z = -10 that looks towards +z, so things around the
// origin are in view. render is given the backend's address, so the backend is declared, and thus
// built, before it.
struct Gather : ::testing::Test {
    Engine engine;
    // With true the backend has the draws gathered for it; a default one gets none, as the
    // headless test at the end shows.
    NullRenderBackend backend{true};
    RenderSystem render{&backend};
    AnimationSystem animation;  // the lights are its
    Camera* camera = nullptr;

    void SetUp() override {
        engine.addSystem(&render);
        auto* o = GameObject::create("Camera");
        o->setTag("MainCamera");
        o->setPosition({0, 0, -10});
        camera = o->addComponent<Camera>();
    }
    MeshRenderer* add(Vec3 at, std::vector<std::shared_ptr<Material>> mats, std::shared_ptr<Mesh> mesh = Mesh::cube()) {
        auto* o = GameObject::create("M");
        o->setPosition(at);
        auto* r = o->addComponent<MeshRenderer>(std::move(mesh), nullptr);
        r->setMaterials(std::move(mats));
        return r;
    }
    // What a test changes reaches the draws only when a frame runs. The reference is to the
    // backend's last frame, which the next call may overwrite, so a test that looks back at an
    // older frame copies it, as f1 and moved are.
    const FrameData& frame() {
        engine.runFrame(1.0 / 60);
        return backend.lastFrame();
    }
};

TEST_F(Gather, EachMaterialDrawsItsSubMeshAndExtraMaterialsDrawTheLastOneAgain) {
    auto two = MeshBuilder().box(Vec3(0), Vec3(1), {0, 0, 1, 0, 0, 0}).build();
    auto a = mat("a"), b = mat("b"), c = mat("c");
    add({0, 0, 0}, {a, b}, two);
    add({2, 0, 0}, {a, c});  // one sub-mesh, two materials: the second is a pass on top
    const FrameData& f = frame();
    ASSERT_EQ(f.draws.size(), 4u);
    struct Want {
        const Material* m;
        uint32_t sub;
        float x;
    };
    // A material past the last sub-mesh uses the last one: c is second on a mesh with one
    // sub-mesh, so it draws sub-mesh 0 again, right after a. The x, read from the matrix's
    // translation column, tells the two objects apart.
    const Want want[] = {{a.get(), 0, 0}, {b.get(), 1, 0}, {a.get(), 0, 2}, {c.get(), 0, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.draws[i].material, want[i].m) << i;
        EXPECT_EQ(f.draws[i].subMesh, want[i].sub) << i;
        EXPECT_FLOAT_EQ(f.draws[i].model[3].x, want[i].x) << i;
    }
}

TEST_F(Gather, OnlyRenderersThatAreOnAndInViewAreDrawn) {
    auto m = mat("m");
    MeshRenderer* off = add({0, 0, 0}, {m});
    off->setEnabled(false);
    MeshRenderer* hidden = add({1, 0, 0}, {m});
    hidden->gameObject()->setActive(false);
    add({0, 0, -20}, {m});   // behind the camera
    add({500, 0, 0}, {m});   // far to the side
    add({2, 0, 0}, {});      // no materials
    MeshRenderer* shown = add({0, 1, 0}, {m});
    const FrameData& f = frame();
    ASSERT_EQ(f.draws.size(), 1u);
    EXPECT_FLOAT_EQ(f.draws[0].model[3].y, 1.f);

    // The count stays 1 because one renderer goes as another comes; it would be 2 or 0 if either
    // change were missed.
    shown->gameObject()->setActive(false);
    off->setEnabled(true);
    EXPECT_EQ(frame().draws.size(), 1u);
    destroy(off->gameObject());
    EXPECT_EQ(frame().draws.size(), 0u) << "a destroyed renderer leaves with its object";
}

TEST_F(Gather, RenderersTakenOutLeaveTheRestInTheirOrder) {
    // One chunk's worth of renderers, each with a material of its own to tell them apart; some
    // go while resting, some while their change waits for the next frame, most of them with no
    // frame in between (as a level being unloaded).
    std::vector<std::shared_ptr<Material>> mats;
    std::vector<MeshRenderer*> rs;
    for (int i = 0; i < 12; ++i) {
        mats.push_back(mat("m"));
        rs.push_back(add({0.4f * static_cast<float>(i % 4), 0.4f * static_cast<float>(i / 4), 0}, {mats.back()}));
    }
    ASSERT_EQ(frame().draws.size(), 12u);
    // Setting the material it already has changes nothing to see but still marks the renderer as
    // changed, so 5 and 9 are taken out in that state.
    rs[5]->setMaterials({mats[5]});  // waits as changed
    rs[9]->setMaterials({mats[9]});
    // Seven go, and 1, 2, 3, 4 and 8 stay. The runs 5 to 7 and 9 to 11 cover removals in the
    // middle and at the end, where filling a gap with some other entry would show as a wrong
    // order.
    for (int i : {0, 5, 6, 7, 9, 10, 11}) rs[static_cast<size_t>(i)]->setEnabled(false);
    const FrameData& f = frame();
    std::vector<const Material*> drawn;
    for (const DrawItem& d : f.draws) drawn.push_back(d.material);
    const std::vector<const Material*> want = {mats[1].get(), mats[2].get(), mats[3].get(), mats[4].get(), mats[8].get()};
    EXPECT_EQ(drawn, want);

    rs[0]->setEnabled(true);  // back in, last
    rs[2]->setEnabled(false);
    drawn.clear();
    for (const DrawItem& d : frame().draws) drawn.push_back(d.material);
    const std::vector<const Material*> after = {mats[1].get(), mats[3].get(), mats[4].get(), mats[8].get(), mats[0].get()};
    EXPECT_EQ(drawn, after);
}

TEST_F(Gather, RestingRenderersAreGatheredFromTheGridAndMovesLooksAndTheViewShowAtOnce) {
    auto m = mat("m"), other = mat("other");
    std::vector<MeshRenderer*> grid;
    // The index is x + 40: grid[0] stands at -40, grid[40] straight before the camera and grid[70]
    // at 30.
    for (int x = -40; x <= 40; ++x) grid.push_back(add({float(x), 0, 0}, {m}));
    auto visible = [&](const FrameData& f) {
        std::vector<float> xs;
        for (const DrawItem& d : f.draws) xs.push_back(d.model[3].x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    // What a plain test of every renderer's sphere lets through.
    auto expected = [&] {
        // With culling off the frame holds every active renderer, to be tested here one by one.
        // The lambda runs a frame of its own and turns culling on again, so later frames are
        // culled as usual.
        render.setViewCulling(false);
        const FrameData& all = frame();
        const Frustum frustum(all.projection * all.view);
        std::vector<float> xs;
        for (const DrawItem& d : all.draws) {
            if (frustum.seesSphere(Vec3(d.model[3]), d.mesh->boundsRadius())) xs.push_back(d.model[3].x);
        }
        std::sort(xs.begin(), xs.end());
        render.setViewCulling(true);
        return xs;
    };
    const std::vector<float> want = expected();
    ASSERT_GT(want.size(), 5u);
    ASSERT_LT(want.size(), grid.size()) << "the camera sees a stretch of the row";
    const FrameData f1 = frame();
    EXPECT_EQ(visible(f1), want);
    EXPECT_EQ(f1.staticDraws, want.size()) << "renderers placed before they came on rest at once";
    const uint64_t version = frame().staticVersion;
    EXPECT_EQ(frame().staticVersion, version) << "nothing changed: the same resting draws";

    grid[40]->gameObject()->setPosition({0, 30, 0});  // out of view, up
    grid[0]->gameObject()->setPosition({0.5f, 1, 0});  // from far left into view
    const FrameData moved = frame();
    EXPECT_NE(moved.staticVersion, version);
    EXPECT_EQ(visible(moved), expected());
    // grid[40] left the view and grid[0] entered it, so as many are seen as before, but grid[0] is
    // not resting yet: the resting draws are one fewer.
    EXPECT_EQ(moved.staticDraws, want.size() - 1) << "the moved ones are tested one by one";
    // Enough still frames for both moved renderers to settle, with one to spare.
    for (uint64_t i = 0; i < CullGrid::kSettleFrames + 1; ++i) frame();
    EXPECT_EQ(frame().staticDraws, want.size()) << "once they stood still, back in the grid";

    grid[41]->setSharedMaterial(other);
    bool seen = false;
    for (const DrawItem& d : frame().draws) seen = seen || d.material == other.get();
    EXPECT_TRUE(seen) << "a new look shows in the next frame";

    camera->gameObject()->setPosition({30, 0, -10});
    const std::vector<float> there = visible(frame());
    EXPECT_EQ(there, expected()) << "the view moved to other cells";
    // This one, at x = 30, is right in front of the moved camera, so exactly one draw must go.
    grid[70]->gameObject()->setActive(false);
    EXPECT_EQ(visible(frame()), expected());
    EXPECT_EQ(visible(frame()).size(), there.size() - 1);
}

TEST_F(Gather, LightsThatAreOffOrAtZeroIntensityGiveNoLight) {
    auto* sunObject = GameObject::create("Sun");
    sunObject->lookAlong({0, -1, 1});
    auto* sun = sunObject->addComponent<Light>();
    sun->setIntensity(0.6f);
    sun->setColor({1, 0.5f, 0.5f});
    auto* spot = GameObject::create("Spot")->addComponent<Light>();
    spot->setType(Light::Type::Spot);
    spot->setSpotAngle(60.f);

    const FrameData& f = frame();
    ASSERT_EQ(f.lights.size(), 2u);
    // Intensity is already multiplied into the colour: 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(f.lights[0].color.g, 0.3f, 1e-6);
    EXPECT_NEAR(glm::length(f.lights[0].direction - glm::normalize(Vec3(0, -1, 1))), 0.f, 1e-5);
    // The spot angle is the full width of the cone, so 60 degrees gives the cosine of 30. A
    // narrower angle has the larger cosine, hence inner above outer.
    EXPECT_NEAR(f.lights[1].cosOuter, std::cos(glm::radians(30.f)), 1e-5);
    EXPECT_GT(f.lights[1].cosInner, f.lights[1].cosOuter);

    spot->setEnabled(false);
    sun->setIntensity(0.f);
    EXPECT_TRUE(frame().lights.empty());
}

TEST_F(Gather, TheMainCameraIsTheOneTaggedSoAndWorldPointsProjectOntoTheScreen) {
    auto* other = GameObject::create("Other")->addComponent<Camera>();
    other->depth = 5;
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->setTag("Untagged");
    EXPECT_EQ(Camera::main(), other) << "else the highest depth";
    camera->gameObject()->setTag("MainCamera");

    Screen::setSize(1280, 720);
    Vec3 centre = camera->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // z is the distance in front of the camera: from -10 to 0 is 10 units, while x and y are half
    // of 1280 and 720.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    Vec3 upRight = camera->worldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 640);
    EXPECT_GT(upRight.y, 360) << "screen y grows upwards";
}

TEST_F(Gather, ARenderersOwnMaterialIsACopyTheSharedOneStaysAsItWas) {
    auto shared = mat("Lava");
    MeshRenderer* a = add({0, 0, 0}, {shared});
    MeshRenderer* b = add({1, 0, 0}, {shared});
    // The first call to material() gives this renderer its own copy and later calls return the
    // same one; b still uses the shared one.
    Material* own = a->material();
    own->setTextureOffset(Material::kMainTexture, {0, 0.25f});
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(shared->textureOffset("_MainTex"), Vec2(0.f));
    EXPECT_EQ(b->sharedMaterial(), shared);
    own->setTextureOffset("_BumpMap", {1, 1});
    EXPECT_EQ(own->textureOffset("_MainTex"), Vec2(0, 0.25f)) << "only the main texture has an offset";
}

TEST(RenderQuality, LevelsAreClampedAndTheDefaultIsThree) {
    // The level is shared by the whole process, so this holds only while other tests put it back,
    // as the last line here does.
    EXPECT_EQ(Quality::level(), Quality::kDefault);
    EXPECT_EQ(Quality::kDefault, 3);
    Quality::setLevel(9);
    EXPECT_EQ(Quality::level(), 5);
    Quality::setLevel(-1);
    EXPECT_EQ(Quality::level(), 0);
    for (int l = 1; l < Quality::kLevels; ++l) {
        EXPECT_GE(Quality::profile(l).renderScale, Quality::profile(l - 1).renderScale);
        EXPECT_GE(Quality::profile(l).msaaSamples, Quality::profile(l - 1).msaaSamples);
        EXPECT_GE(Quality::profile(l).effectDensity, Quality::profile(l - 1).effectDensity);
    }
    Quality::setLevel(Quality::kDefault);
}

TEST(RenderSystemNull, AHeadlessRunGathersNothing) {
    Engine engine;
    NullRenderBackend quiet;
    RenderSystem render(&quiet);
    engine.addSystem(&render);
    GameObject::create("Camera")->addComponent<Camera>();
    GameObject::create("M")->addComponent<MeshRenderer>(Mesh::cube(), mat("m"));
    engine.runFrame(1.0 / 60);
    // The frame is still handed over and counted; only its draws are left out.
    EXPECT_EQ(quiet.framesRendered(), 1u);
    EXPECT_TRUE(quiet.lastFrame().draws.empty());
}

}  // namespace
