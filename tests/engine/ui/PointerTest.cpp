#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/FocusNavigator.h"

using engine::GameObject;
using engine::PointerPhase;
using engine::Vec2;
using ui_test::log;
using ui_test::Probe;
using ui_test::UiTest;
using Events = std::vector<std::string>;

namespace {

struct PointerTest : UiTest {
    engine::GameObject* root = nullptr;
    engine::GameObject* a = nullptr;  // (0, 0) to (200, 200)
    engine::GameObject* b = nullptr;  // (100, 100) to (300, 300), drawn after a
    PointerTest() {
        root = makeCanvas()->gameObject();
        a = widget(root, "A", Vec2(0.f), Vec2(200.f));
        b = widget(root, "B", Vec2(100.f), Vec2(200.f));
        a->addComponent<Probe>();
        b->addComponent<Probe>();
    }
    Events tap(float x, float y) {
        log().clear();
        pointer(0, PointerPhase::Down, x, y);
        pointer(0, PointerPhase::Up, x, y);
        frame();
        return log();
    }
};

TEST_F(PointerTest, APressGoesToTheTopMostRaycastTargetUnderThePointer) {
    EXPECT_EQ(tap(150, 150), (Events{"B:down:0", "B:up:0", "B:click:0"}));  // overlap: b is on top
    EXPECT_EQ(tap(50, 50), (Events{"A:down:0", "A:up:0", "A:click:0"}));
    EXPECT_EQ(tap(500, 500), Events{});

    b->getComponent<engine::Image>()->setRaycastTarget(false);
    EXPECT_EQ(tap(150, 150)[0], "A:down:0");
    b->getComponent<engine::Image>()->setRaycastTarget(true);
    b->setActive(false);
    EXPECT_EQ(tap(150, 150)[0], "A:down:0");
    b->setActive(true);

    // A later canvas with a higher sort order lies over this one, wherever it was made.
    engine::Canvas* under = makeCanvas("Under");
    under->setSortOrder(-1);
    widget(under->gameObject(), "Low", Vec2(0.f), Vec2(1000.f))->addComponent<Probe>();
    EXPECT_EQ(tap(150, 150)[0], "B:down:0");
    EXPECT_EQ(tap(500, 500)[0], "Low:down:0");
}

TEST_F(PointerTest, AHitWithoutAHandlerGoesToTheNearestAncestorWithOne) {
    auto* label = widget(b, "Label", Vec2(0.f), Vec2(50.f));  // over b's lower-left corner
    EXPECT_EQ(tap(120, 120), (Events{"B:down:0", "B:up:0", "B:click:0"}));
    // A raycast target with no handler anywhere above it swallows the press.
    auto* blocker = widget(root, "Blocker", Vec2(0.f), Vec2(60.f));
    EXPECT_EQ(tap(30, 30), Events{});
    blocker->getComponent<engine::Image>()->setRaycastTarget(false);
    EXPECT_EQ(tap(30, 30)[0], "A:down:0");
    // A disabled handler does not count.
    b->getComponent<Probe>()->setEnabled(false);
    EXPECT_EQ(tap(120, 120), Events{});
    (void)label;
}

TEST_F(PointerTest, EachFingerKeepsItsPressedWidgetForDragsAndRelease) {
    pointer(0, PointerPhase::Down, 50, 50);    // finger 0 on a
    pointer(1, PointerPhase::Down, 250, 250);  // finger 1 on b
    pointer(0, PointerPhase::Drag, 900, 40);   // far beyond a: still a's
    pointer(1, PointerPhase::Drag, 60, 60);    // over a now: still b's
    frame();
    EXPECT_EQ(log(), (Events{"A:down:0", "B:down:1", "A:drag:0", "B:drag:1"}));
    auto& aLast = a->getComponent<Probe>()->last;
    EXPECT_EQ(aLast.position, Vec2(900.f, 40.f));
    EXPECT_EQ(aLast.pressPosition, Vec2(50.f, 50.f));
    EXPECT_EQ(aLast.delta, Vec2(850.f, -10.f));
    EXPECT_EQ(ui.pressedBy(0), a);
    EXPECT_EQ(ui.pressedBy(1), b);

    // Released away from the pressed widget: up, but no click.
    log().clear();
    pointer(0, PointerPhase::Up, 900, 40);
    pointer(1, PointerPhase::Up, 60, 60);
    frame();
    EXPECT_EQ(log(), (Events{"A:up:0", "B:up:1"}));
    EXPECT_EQ(ui.pressedBy(0), nullptr);

    // Drags and releases of a pointer that is not down go nowhere.
    log().clear();
    pointer(2, PointerPhase::Drag, 50, 50);
    pointer(2, PointerPhase::Up, 50, 50);
    frame();
    EXPECT_EQ(log(), Events{});
}

TEST_F(PointerTest, PressAgainReleaseWithoutPositionAndAGoneReceiver) {
    // A second Down of the same pointer releases the first press without a click.
    pointer(0, PointerPhase::Down, 50, 50);
    pointer(0, PointerPhase::Down, 250, 250);
    // An Up that does not say where releases at the last position: over b, so a click.
    engine::PointerEvent up;
    up.pointer = 0;
    up.phase = PointerPhase::Up;
    up.hasPosition = false;
    engine::Input::pointer(up);
    frame();
    EXPECT_EQ(log(), (Events{"A:down:0", "A:up:0", "B:down:0", "B:up:0", "B:click:0"}));
    EXPECT_EQ(b->getComponent<Probe>()->last.position, Vec2(250.f));

    // The pressed widget is switched off or destroyed before the drag: nothing receives it.
    log().clear();
    pointer(0, PointerPhase::Down, 50, 50);
    frame();
    a->setActive(false);
    pointer(0, PointerPhase::Drag, 60, 60);
    frame();
    engine::destroy(a);
    frame();
    pointer(0, PointerPhase::Up, 60, 60);
    frame();
    EXPECT_EQ(log(), Events{"A:down:0"});
}

TEST_F(PointerTest, ButtonsClickOnPressAndReleaseOverThem) {
    auto* go = widget(root, "Button", {400.f, 0.f}, {100.f, 100.f});
    auto* button = go->addComponent<engine::Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    tap(450, 50);
    EXPECT_EQ(clicks, 1);
    pointer(0, PointerPhase::Down, 450, 50);  // pressed, then released elsewhere
    frame();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->tint(), button->tints().pressed);
    pointer(0, PointerPhase::Up, 700, 50);
    frame();
    EXPECT_FALSE(button->pressed());
    pointer(0, PointerPhase::Down, 700, 50);  // pressed elsewhere, released over it
    pointer(0, PointerPhase::Up, 450, 50);
    frame();
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    tap(450, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->tint(), button->tints().disabled);
}

TEST_F(PointerTest, AClickThatAddsComponentsToItsOwnWidgetGoesOnSafely) {
    auto* go = widget(root, "Grower", {400.f, 0.f}, {100.f, 100.f});
    auto* button = go->addComponent<engine::Button>();
    int clicks = 0;
    button->onClick.addListener([&] {
        ++clicks;
        // Enough to move the object's component list while its handlers are being called.
        for (int i = 0; i < 64; ++i) go->addComponent<engine::RectTransform>();
    });
    tap(450, 50);
    tap(450, 50);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(go->getComponents<engine::RectTransform>().size(), 1u + 128u);
}

// A layer that takes all input (a full-screen advert over the game) keeps every input from what
// lies below while it is switched on, even where it does not cover it: a held press is let go,
// new presses and scripted clicks below reach nothing, game code reads no axis and no key; its
// own widgets work, and once it goes what the devices still hold is there again.
TEST_F(PointerTest, ALayerThatTakesAllInputKeepsEveryInputFromWhatLiesBelow) {
    using engine::Input;
    using engine::Key;
    Input::setAxis("Horizontal", 1.f);
    Input::keyDown(Key::Right);
    pointer(0, PointerPhase::Down, 50, 50);  // a finger holds a, as one holds the joystick
    frame();
    ASSERT_EQ(log(), Events{"A:down:0"});
    ASSERT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
    ASSERT_TRUE(Input::getKey(Key::Right));

    log().clear();
    engine::Canvas* layer = makeCanvas("Layer");
    layer->setSortOrder(10);
    layer->setTakesAllInput(true);
    GameObject* close = widget(layer->gameObject(), "Close", Vec2(1000.f, 600.f), Vec2(100.f));
    close->addComponent<Probe>();
    frame();
    EXPECT_EQ(log(), Events{"A:up:0"}) << "the held press is let go, without a click";
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f);
    EXPECT_FALSE(Input::getKey(Key::Right));
    Input::pressKey(Key::Escape);
    frame();
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    EXPECT_TRUE(Input::shortcutKeyDown(Key::Escape)) << "for the layer's own buttons";
    log().clear();
    pointer(0, PointerPhase::Drag, 60, 60);
    pointer(1, PointerPhase::Down, 50, 50);
    pointer(1, PointerPhase::Up, 50, 50);
    frame();
    EXPECT_EQ(log(), Events{}) << "a drag of the let-go finger and a new press below reach nothing";
    EXPECT_FALSE(Input::click(a));
    EXPECT_EQ(tap(1050, 650), (Events{"Close:down:0", "Close:up:0", "Close:click:0"}));
    EXPECT_TRUE(Input::click(close));

    layer->gameObject()->setActive(false);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f) << "the stick still held";
    EXPECT_TRUE(Input::getKey(Key::Right));
    EXPECT_EQ(tap(50, 50), (Events{"A:down:0", "A:up:0", "A:click:0"}));
    EXPECT_TRUE(Input::click(a));
}

TEST_F(UiTest, ScriptedClicksReachTheWidgetAtAnObjectPath) {
    auto* canvas = makeCanvas()->gameObject();
    auto* panel = GameObject::create("PlayButtoms", canvas);
    auto* go = widget(panel, "Pause", {10.f, 10.f}, {50.f, 50.f});
    auto* label = widget(go, "Label", Vec2(0.f), Vec2(10.f));
    auto* button = go->addComponent<engine::Button>();
    std::vector<int> order;
    button->onClick.addListener([&] { order.push_back(1); });
    button->onClick.addListener([&] {
        order.push_back(2);
        // Added while the click runs: first called by the next click.
        button->onClick.addListener([&] { order.push_back(3); });
    });

    GameObject* target = engine.findByPath("Canvas/PlayButtoms/Pause");
    ASSERT_EQ(target, go);
    EXPECT_TRUE(engine::Input::click(target));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(engine::Input::click(label));  // a click on the label is the button's
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));

    // Nothing there takes clicks: no widget, or a switched-off one.
    EXPECT_FALSE(engine::Input::click(panel));
    go->setActive(false);
    EXPECT_FALSE(engine::Input::click(target));
    go->setActive(true);
    // A button that does not take input still is a widget: the click is spent on it.
    button->setInteractable(false);
    EXPECT_TRUE(engine::Input::click(target));
    EXPECT_EQ(order.size(), 5u);
}

}  // namespace

namespace {

// A part kept for the touch screen: drawn and hit only while a finger was the last device; the
// mouse goes through it to what is behind, a finger's very first press already meets it, and
// for keys (the AlsoHidden walk) it is always there.
TEST_F(PointerTest, APartKeptForTheTouchScreenIsHitOnlyWhileAFingerIsInUse) {
    b->addComponent<engine::DeviceGroup>()->showWhile({engine::InputDevice::Touch});
    auto* canvas = root->getComponent<engine::Canvas>();
    auto shownB = [&] {
        for (engine::Graphic* g : canvas->graphicsInDrawOrder())
            if (g->gameObject() == b) return true;
        return false;
    };
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Keyboard);
    EXPECT_FALSE(shownB()) << "not drawn for the keyboard";
    EXPECT_EQ(ui.raycast({150.f, 150.f})->gameObject(), a);
    EXPECT_EQ(ui.raycast({150.f, 150.f}, engine::Canvas::Parts::AlsoHidden)->gameObject(), b);

    EXPECT_EQ(tap(150, 150), (Events{"A:down:0", "A:up:0", "A:click:0"})) << "the mouse goes through";
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Mouse);

    log().clear();
    pointer(2, PointerPhase::Down, 150, 150);
    pointer(2, PointerPhase::Up, 150, 150);
    frame();
    EXPECT_EQ(log(), (Events{"B:down:2", "B:up:2", "B:click:2"})) << "a finger's first press meets it";
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Touch);
    EXPECT_TRUE(shownB());

    engine::Input::pressKey(engine::Key::Space);
    frame();
    EXPECT_FALSE(shownB()) << "a key hides it again";
    // A scripted click still reaches it, hidden.
    log().clear();
    EXPECT_TRUE(engine::Input::click(b));
    EXPECT_EQ(log(), (Events{"B:down:-1", "B:up:-1", "B:click:-1"}));
}

}  // namespace

namespace {

// The walk of the keyboard's highlight: along the row or column first, skipping what is not
// there; with nothing in the row or column, the nearest that way, unless it is far off to the side.
TEST(FocusWalk, AStepGoesAlongTheRowOrColumnElseToTheNearestThatWay) {
    // A 3 x 2 grid of 80 x 60 buttons, 100 apart, the middle one of the lower row missing, and
    // a wide button far to the lower right.
    auto cell = [](int col, int row) { return engine::Rect{{col * 100.f, 300.f - row * 100.f}, {80.f, 60.f}}; };
    const std::vector<engine::Rect> rects = {cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1), cell(2, 1),
                                             engine::Rect{{600.f, -300.f}, {300.f, 80.f}}};
    using engine::FocusNavigator;
    const Vec2 right{1.f, 0.f}, left{-1.f, 0.f}, up{0.f, 1.f}, down{0.f, -1.f};
    EXPECT_EQ(FocusNavigator::stepFrom(rects[0], right, rects), 1);
    EXPECT_EQ(FocusNavigator::stepFrom(rects[3], right, rects), 4) << "over the missing one";
    EXPECT_EQ(FocusNavigator::stepFrom(rects[4], left, rects), 3);
    EXPECT_EQ(FocusNavigator::stepFrom(rects[0], down, rects), 3);
    EXPECT_EQ(FocusNavigator::stepFrom(rects[1], down, rects), 3) << "none below: the nearest lower one";
    EXPECT_EQ(FocusNavigator::stepFrom(rects[3], up, rects), 0);
    EXPECT_EQ(FocusNavigator::stepFrom(rects[2], right, rects), 5) << "the wide button, below and to the right";
    EXPECT_EQ(FocusNavigator::stepFrom(rects[0], left, rects), -1) << "nothing that way";
    EXPECT_EQ(FocusNavigator::stepFrom(rects[5], up, rects), 4);
}

// A handler that takes the mouse's right button too, as the workshop's grid does.
struct BothButtons : Probe {
    bool takesSecondaryPointer() const override { return true; }
};

TEST_F(PointerTest, TheRightButtonReachesOnlyHandlersThatTakeIt) {
    auto* go = widget(root, "Button", {400.f, 0.f}, {100.f, 100.f});
    auto* button = go->addComponent<engine::Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    const int right = engine::kSecondaryPointer;
    log().clear();
    pointer(right, PointerPhase::Down, 450, 50);
    pointer(right, PointerPhase::Up, 450, 50);
    pointer(right, PointerPhase::Down, 50, 50);  // over A's plain probe: nothing either
    pointer(right, PointerPhase::Up, 50, 50);
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log(), Events{});

    auto* grid = widget(root, "Grid", {600.f, 0.f}, {100.f, 100.f});
    grid->addComponent<BothButtons>();
    pointer(right, PointerPhase::Down, 650, 50);
    pointer(right, PointerPhase::Drag, 660, 50);
    pointer(right, PointerPhase::Up, 660, 50);
    frame();
    const std::string id = std::to_string(right);
    EXPECT_EQ(log(), (Events{"Grid:down:" + id, "Grid:drag:" + id, "Grid:up:" + id, "Grid:click:" + id}));
}

}  // namespace
