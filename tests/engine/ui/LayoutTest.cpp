#include <cmath>

#include "UiFixture.h"

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;
using ui_test::UiTest;

namespace {

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(UiTest, CanvasScaleFollowsTheScreenSize) {
    using Mode = Canvas::ScaleMode;
    using Match = Canvas::ScreenMatch;
    struct Case {
        Mode mode;
        Match match;
        float matchWidthOrHeight;
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.f, 1280, 720, 1.f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.f, 2560, 1440, 2.f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.f, 640, 1440, 0.5f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1.f, 640, 1440, 2.f},
        // Halfway in log space between ratios 2 and 1.
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 2560, 720, std::sqrt(2.f)},
        {Mode::ScaleWithScreenSize, Match::Expand, 0.f, 2560, 720, 1.f},
        {Mode::ScaleWithScreenSize, Match::Shrink, 0.f, 2560, 720, 2.f},
        {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0.f, 2560, 720, 1.f},
    };
    for (const Case& c : cases) {
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " + std::to_string(c.scale);
        Screen::setSize(c.w, c.h);
        Canvas* canvas = makeCanvas();
        canvas->setScaleMode(c.mode);
        canvas->setScreenMatch(c.match);
        canvas->setMatchWidthOrHeight(c.matchWidthOrHeight);
        // Pinned 10 units in from the upper-right corner, and one stretched over everything.
        auto* corner = widget(canvas->gameObject(), "Corner", {-10.f, -10.f}, {100.f, 50.f},
                              Vec2(1.f), Vec2(1.f));
        auto* full = widget(canvas->gameObject(), "Full", Vec2(0.f), Vec2(0.f));
        full->getComponent<RectTransform>()->setAnchors(Vec2(0.f), Vec2(1.f));

        Vec2 screen(static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << what;
        expectNear(canvas->rectTransform()->size(), screen / c.scale, what + " canvas size");
        engine::Rect r = corner->getComponent<RectTransform>()->screenRect();
        expectNear(r.max(), screen - Vec2(10.f * c.scale), what + " corner");
        expectNear(r.size, Vec2(100.f, 50.f) * c.scale, what + " corner size");
        engine::Rect f = full->getComponent<RectTransform>()->screenRect();
        expectNear(f.min, Vec2(0.f), what + " full min");
        expectNear(f.size, screen, what + " full size");
        engine::destroy(canvas->gameObject());
        frame();
    }
}

TEST_F(UiTest, AResizedScreenKeepsAnchoredPositionsAndGameMovesAreKept) {
    Canvas* canvas = makeCanvas();
    auto* panel =
        widget(canvas->gameObject(), "Panel", {-20.f, -20.f}, {200.f, 100.f}, Vec2(1.f), Vec2(1.f));
    auto* knob = widget(panel, "Knob", Vec2(0.f), {20.f, 20.f}, Vec2(0.5f), Vec2(0.5f));
    auto* rt = panel->getComponent<RectTransform>();
    expectNear(Vec2(panel->position()), {1260.f, 700.f}, "before");

    // Game code moving the object by its world position moves the anchored position along.
    panel->setPosition(Vec3(1160.f, 600.f, 0.f));
    expectNear(rt->anchoredPosition(), {-120.f, -120.f}, "moved");
    expectNear(Vec2(knob->position()), {1060.f, 550.f}, "child moves with it");

    Screen::setSize(2560, 1440);
    frame();  // the UI brings canvases up to date with the screen each frame
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    expectNear(rt->anchoredPosition(), {-120.f, -120.f}, "after resize");
    expectNear(Vec2(panel->position()), {2560.f - 240.f, 1440.f - 240.f}, "after resize");
    expectNear(Vec2(knob->position()), {2560.f - 440.f, 1440.f - 340.f}, "child after resize");
}

TEST_F(UiTest, AnchorsAndPivotPlaceAndSizeTheRectangle) {
    Canvas* canvas = makeCanvas();
    auto* bar = widget(canvas->gameObject(), "Bar", Vec2(0.f), Vec2(0.f));
    auto* rt = bar->getComponent<RectTransform>();
    // The top tenth of the screen, 40 units shorter on each side.
    rt->setAnchors({0.f, 0.9f}, {1.f, 1.f});
    rt->setSizeDelta({-80.f, 0.f});
    rt->setPivot({0.5f, 1.f});
    rt->setAnchoredPosition(Vec2(0.f));
    engine::Rect r = rt->screenRect();
    expectNear(r.min, {40.f, 648.f}, "min");
    expectNear(r.size, {1200.f, 72.f}, "size");
    expectNear(rt->rect().min, {-600.f, -72.f}, "local rect counts from the pivot");
    // A child sized by setSize keeps that size however its anchors spread.
    auto* child = widget(bar, "Child", Vec2(0.f), Vec2(0.f));
    auto* crt = child->getComponent<RectTransform>();
    crt->setAnchors({0.f, 0.f}, {0.5f, 1.f});
    crt->setSize({300.f, 10.f});
    expectNear(crt->size(), {300.f, 10.f}, "setSize");
}

TEST_F(UiTest, ScreenPointsConvertToLocalPointsFromTheLowerLeftOrigin) {
    Screen::setSize(2560, 1440);  // canvas scale 2
    Canvas* canvas = makeCanvas();
    // A 200 x 200 background with its origin (pivot) at its lower-left corner, 100 x 50 units
    // from the screen's lower-left corner: on screen it spans (200, 100) to (600, 500).
    auto* bg = widget(canvas->gameObject(), "Bg", {100.f, 50.f}, {200.f, 200.f});
    auto* rt = bg->getComponent<RectTransform>();
    struct Case {
        Vec2 screen;
        Vec2 local;
        bool inside;
    };
    const Case cases[] = {
        {{200.f, 100.f}, {0.f, 0.f}, true},      // the lower-left corner is the origin
        {{400.f, 300.f}, {100.f, 100.f}, true},  // the centre
        {{598.f, 498.f}, {199.f, 199.f}, true},
        {{600.f, 300.f}, {200.f, 100.f}, false},  // the right edge is outside
        {{0.f, 0.f}, {-100.f, -50.f}, false},     // beyond the rectangle still converts
    };
    for (const Case& c : cases) {
        Vec2 local;
        ASSERT_TRUE(rt->screenPointToLocalPoint(c.screen, local));
        expectNear(local, c.local, "at " + std::to_string(c.screen.x));
        EXPECT_EQ(rt->containsScreenPoint(c.screen), c.inside) << c.screen.x;
    }

    // Turned a quarter about the vertical axis the rectangle is edge-on: no conversion.
    bg->setLocalRotation(glm::angleAxis(glm::radians(90.f), Vec3(0.f, 1.f, 0.f)));
    Vec2 local;
    EXPECT_FALSE(rt->screenPointToLocalPoint({300.f, 200.f}, local));
    // Turned about the screen's axis it converts, turned.
    bg->setLocalRotation(glm::angleAxis(glm::radians(90.f), Vec3(0.f, 0.f, 1.f)));
    ASSERT_TRUE(rt->screenPointToLocalPoint({200.f, 300.f}, local));
    expectNear(local, {100.f, 0.f}, "turned");

    // A world canvas has no screen to convert from.
    auto* sign = GameObject::create("Sign")->addComponent<Canvas>();
    sign->setRenderMode(Canvas::RenderMode::WorldSpace);
    auto* text = widget(sign->gameObject(), "Text", Vec2(0.f), {10.f, 10.f});
    EXPECT_FALSE(text->getComponent<RectTransform>()->screenPointToLocalPoint({5.f, 5.f}, local));
}

}  // namespace

namespace {

// A full-screen touch area whose local frame starts at the screen's lower-left corner: a press
// turned into its units by the inverse of its scale (a direction, no position) is the local
// point of the press, so a widget put there lands under the finger at any canvas scale.
TEST_F(UiTest, AFullScreenAreaFromTheLowerLeftPutsWidgetsUnderTheFinger) {
    for (int w : {1280, 2560, 640}) {
        Screen::setSize(w, w * 9 / 16);
        Canvas* canvas = makeCanvas();
        auto* area = widget(canvas->gameObject(), "Area", Vec2(0.f), Vec2(0.f));
        area->getComponent<RectTransform>()->setAnchors(Vec2(0.f), Vec2(1.f));
        auto* knob = widget(area, "Knob", Vec2(0.f), {100.f, 100.f});

        Vec2 press(300.f, 120.f);
        Vec3 units = area->inverseTransformVector(Vec3(press, 0.f));
        Vec2 local;
        ASSERT_TRUE(area->getComponent<RectTransform>()->screenPointToLocalPoint(press, local));
        expectNear(Vec2(units), local, "press in area units at width " + std::to_string(w));
        knob->setLocalPosition(Vec3(units.x - 50.f, units.y - 50.f, units.z));
        expectNear(knob->getComponent<RectTransform>()->screenRect().center(), press,
                   "knob under the finger at width " + std::to_string(w));
        engine::destroy(canvas->gameObject());
        frame();
    }
}

}  // namespace
