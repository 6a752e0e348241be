// The interface and effects as the render system hands them to a backend.

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The systems and the backend are declared before the engine, so the engine is destroyed first,
// while everything registered with it still exists. The backend also has to precede the render
// system, which takes its address. Constructing the backend with true makes it receive gathered
// frames; the default-constructed one in RenderGatherTest.cpp gets no draws.
struct InterfaceGather : ::testing::Test {
    InputSystem input;
    UiSystem ui;
    AnimationSystem animation;
    NullRenderBackend backend{true};
    RenderSystem render{&backend};
    Engine engine;

    InterfaceGather() {
        engine.addSystem(&input);
        engine.addSystem(&ui);
        engine.addSystem(&animation);
        engine.addSystem(&render);
        Screen::setSize(640, 360);
    }
    // The screen size is static state that outlives the fixture, so it is set back for the tests
    // that run afterwards.
    ~InterfaceGather() override { Screen::setSize(1280, 720); }

    // A screen canvas laid out for 1280 x 720: here everything is drawn at half size.
    GameObject* canvas() {
        // 640 / 1280 and 360 / 720 are both 0.5, so width and height agree on the scale and no
        // choice between them is needed.
        auto* c = GameObject::create("Canvas")->addComponent<Canvas>();
        c->setScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
        c->setReferenceResolution({1280.f, 720.f});
        return c->gameObject();
    }
    // Both anchors and the pivot sit at the lower-left corner. The anchored position is therefore
    // the offset between the two lower-left corners, and with coinciding anchors the size delta is
    // the full size.
    template <class G>
    G* widget(GameObject* parent, const char* name, Vec2 anchored, Vec2 size) {
        auto* o = GameObject::create(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->setAnchors(Vec2(0.f), Vec2(0.f));
        rt->setPivot(Vec2(0.f));
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchored);
        return o->addComponent<G>();
    }
    // Runs one whole engine frame, so a change made by a test shows up only after another call.
    const FrameData& frame() {
        engine.runFrame(1.0 / 60);
        return backend.lastFrame();
    }
};

TEST_F(InterfaceGather, WidgetsBecomeScaledRectanglesInDrawingOrder) {
    GameObject* root = canvas();
    auto* back = widget<engine::Image>(root, "Back", {100, 100}, {400, 200});
    back->setColor({0, 0, 1, 1});
    auto* label = widget<Text>(back->gameObject(), "Label", {0, 0}, {400, 200});
    label->setText("Уровень 7");
    label->setFontSize(40);
    label->setAlignment(TextAnchor::MiddleCenter);
    // Covers the whole canvas but has zero alpha, so it must not reach the backend even though it
    // is active.
    auto* touch = widget<engine::Image>(root, "TouchArea", {0, 0}, {1280, 720});
    touch->setColor({1, 1, 1, 0});
    auto* empty = widget<Text>(root, "Empty", {0, 0}, {10, 10});
    (void)empty;

    const FrameData& f = frame();
    ASSERT_EQ(f.overlay.size(), 2u) << "the invisible touch area and the empty label draw nothing";
    const OverlayItem& b = f.overlay[0];
    EXPECT_EQ(b.kind, OverlayItem::Kind::Picture);
    // Half of the canvas units: (100, 100) becomes (50, 50), and the far corner (500, 300) becomes
    // (250, 150).
    EXPECT_EQ(b.min, Vec2(50, 50));
    EXPECT_EQ(b.max, Vec2(250, 150));
    EXPECT_EQ(b.color, Vec4(0, 0, 1, 1));
    const OverlayItem& t = f.overlay[1];
    EXPECT_EQ(t.kind, OverlayItem::Kind::Text);
    EXPECT_EQ(t.text, "Уровень 7");
    // The font size scales with the canvas like the rectangles do: 40 * 0.5.
    EXPECT_FLOAT_EQ(t.fontSize, 20.f);
    EXPECT_EQ(t.align, TextAlign::Center);
    EXPECT_EQ(t.valign, TextVAlign::Middle);
    EXPECT_TRUE(t.wrap);

    // Only the parent is switched off; the label has to disappear with it, and the other two
    // widgets drew nothing to begin with.
    back->gameObject()->setActive(false);
    EXPECT_TRUE(frame().overlay.empty()) << "switched off with its parent";
}

TEST_F(InterfaceGather, AButtonsGraphicShowsItsStateAndPicturesBecomeTextures) {
    GameObject* root = canvas();
    auto* face = widget<engine::Image>(root, "Kopai", {0, 0}, {200, 200});
    auto picture = std::make_shared<Picture>();
    picture->width = 2;
    picture->height = 1;
    // Four bytes per pixel, one row: red, then green. The check at (1, 0) reads the second one,
    // which would expose swapped columns or channels.
    picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    face->setPicture(picture);
    auto* button = face->gameObject()->addComponent<Button>();
    button->setInteractable(false);
    const FrameData& f = frame();
    ASSERT_EQ(f.overlay.size(), 1u);
    // The image's own colour was left at its default, so the item carries exactly the button's
    // disabled tint.
    EXPECT_EQ(f.overlay[0].color, button->tints().disabled);
    ASSERT_NE(f.overlay[0].texture, nullptr);
    EXPECT_EQ(f.overlay[0].texture->bitmap().at(1, 0), (Rgba8{0, 255, 0, 255}));
}

TEST_F(InterfaceGather, ParticlesAreCameraFacingQuadsOfTheirSizeAndColour) {
    auto* eye = GameObject::create("Camera");
    eye->setPosition({0, 0, -5});  // the effect in front of the camera, in view
    eye->addComponent<Camera>();
    auto* fx = GameObject::create("Fx")->addComponent<ParticleSystem>();
    // One burst at time zero and no steady rate, so a single frame is enough to have particles.
    fx->settings().bursts = {{0.f, 5}};
    fx->settings().rateOverTime = 0.f;
    // Equal start and end values make size and colour independent of a particle's age, which
    // allows exact comparison.
    fx->settings().startSize = 0.3f;
    fx->settings().endSize = 0.3f;
    fx->settings().startColor = {1, 0.5f, 0, 1};
    fx->settings().endColor = {1, 0.5f, 0, 1};
    fx->play();
    const FrameData& f = frame();
    ASSERT_EQ(f.billboards.size(), fx->particles().size());
    ASSERT_FALSE(f.billboards.empty());
    EXPECT_EQ(f.billboards[0].size, Vec2(0.3f));
    EXPECT_EQ(f.billboards[0].color, Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(f.billboards[0].position, fx->particles()[0].position);
    EXPECT_FALSE(f.billboards[0].onTop);
    // The setting is changed on a running effect and must already count in the next frame, without
    // a new play().
    fx->settings().drawOnTop = true;
    EXPECT_TRUE(frame().billboards[0].onTop) << "an effect drawn on top gives quads drawn on top";
}

TEST_F(InterfaceGather, ParticlesOutOfViewAreLeftOutAndKeepTheirPlaceForTheQualityShare) {
    auto* eye = GameObject::create("Camera");
    eye->setPosition({0, 0, -5});
    eye->addComponent<Camera>();
    auto* hidden = GameObject::create("Hidden");
    hidden->setPosition({200, 0, 0});
    auto* away = hidden->addComponent<ParticleSystem>();  // the first effect, far to the side
    auto* seen = GameObject::create("Seen")->addComponent<ParticleSystem>();
    for (ParticleSystem* fx : {away, seen}) {
        fx->settings().bursts = {{0.f, 4}};
        fx->settings().rateOverTime = 0.f;
        // With no speed the particles do not travel, so one effect stays out of view and the other
        // in view.
        fx->settings().startSpeed = 0.f;
        fx->play();
    }
    const FrameData& f = frame();
    ASSERT_EQ(f.billboards.size(), 4u);
    // The order counts particles before culling: the hidden effect takes 0 to 3, so the first
    // visible quad has 4.
    EXPECT_EQ(f.billboards[0].order, 4u) << "after the four quads left out";
    render.setViewCulling(false);
    // Without culling both effects are handed over, 4 + 4.
    EXPECT_EQ(frame().billboards.size(), 8u);
    render.setViewCulling(true);
}

}  // namespace
