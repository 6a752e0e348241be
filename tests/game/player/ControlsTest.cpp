#include <gtest/gtest.h>

#include <cmath>

#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ButtonControl.h"
#include "game/player/JoystickMove.h"
#include "game/player/MouseSteer.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using Dir = MobileController::Dirrects;
using engine::Vec2;

// The play screen as the level scene lays it out, on a 1280 x 720 screen (one canvas unit is
// one pixel there).
struct ControlsTest : PlayerWorld {
    GameObject* canvas = nullptr;
    GameObject* play = nullptr;
    GameObject* stick = nullptr;
    CharContr* player = nullptr;

    // The size is fixed in the constructor, ahead of SetUp, so the canvas is built for this screen
    // and pixel positions in the tests equal canvas units.
    ControlsTest() { engine::Screen::setSize(1280, 720); }

    void SetUp() override {
        level({"      ", "XXXXXX"});
        player = characterInCell(1, 0);
        // The canvas is returned to build, while play is stored on the way because the button
        // tests look up their paths from it.
        canvas = build([this] {
            GameObject* c = content::makeScreenCanvas("Canvas", 0);
            play = content::makeRect("PlayButtoms", c, content::fill());
            content::buildPlayControls(play);
            return c;
        });
        stick = engine::findWithTag("Joystick");
        frames(1);
    }
    static void pointer(engine::PointerPhase phase, Vec2 at) {
        engine::PointerEvent e;
        // One fixed id for all phases, so that a press, its drags and its release count as the
        // same finger.
        e.pointer = 3;
        e.phase = phase;
        e.position = at;
        engine::Input::pointer(e);
    }
    Vec2 stickCentre() const { return stick->getComponent<engine::RectTransform>()->screenRect().center(); }
    // The knob is the first child of the joystick, and its anchored position is zero when it sits
    // in the middle.
    Vec2 knobOffset() const { return stick->child(0)->getComponent<engine::RectTransform>()->anchoredPosition(); }
    // This is the radius that drags are measured against: a drag of this length gives an input
    // vector of length 1.
    float halfStick() const { return stick->getComponent<engine::RectTransform>()->size().x * 0.5f; }
    // Presses at `centre`, drags to `to`, one frame each.
    void pressAndDrag(Vec2 centre, Vec2 to) {
        pointer(engine::PointerPhase::Down, centre);
        frames(1);
        pointer(engine::PointerPhase::Drag, to);
        frames(1);
    }
};

TEST_F(ControlsTest, APressInTheAreaPutsTheJoystickUnderTheFingerWithoutSteering) {
    // The resting place is noted first, because the press moves the whole joystick and the release
    // has to bring it back here.
    const Vec2 home = stickCentre();
    const Vec2 press(400.f, 300.f);
    pointer(engine::PointerPhase::Down, press);
    frames(1);
    EXPECT_NEAR(stickCentre().x, press.x, 1e-3f);
    EXPECT_NEAR(stickCentre().y, press.y, 1e-3f);
    EXPECT_EQ(knobOffset(), Vec2(0.f));
    EXPECT_EQ(MobileController::DirJostick(), Dir::None);

    pointer(engine::PointerPhase::Up, press);
    frames(1);
    EXPECT_NEAR(stickCentre().x, home.x, 1e-3f) << "back home on release";
    EXPECT_NEAR(stickCentre().y, home.y, 1e-3f);
}

// Up and Down take the sectors of 120 degrees around straight up and down; Left and Right the
// 60 degrees between them. No dead zone: the smallest drag is a direction.
TEST_F(ControlsTest, TheDirectionBordersLieAt60And120DegreesFromStraightUp) {
    const Vec2 centre(400.f, 300.f);
    struct Case {
        float degrees;  // clockwise from straight up
        Dir dir;
    };
    // The cases sit 0.1 degrees to either side of the 60 and 120 degree borders, as a value right
    // on a border would depend on rounding. Negative angles lean left, so -61 is just past the Up
    // sector and -121 just inside the Down one.
    const Case cases[] = {
        {0.f, Dir::Up},       {30.f, Dir::Up},      {59.9f, Dir::Up},      {60.1f, Dir::Right},
        {90.f, Dir::Right},   {119.9f, Dir::Right}, {120.1f, Dir::Down},   {180.f, Dir::Down},
        {-30.f, Dir::Up},     {-61.f, Dir::Left},   {-90.f, Dir::Left},    {-121.f, Dir::Down},
    };
    // The same angles are tried with a long and a very short drag. The direction depends on the
    // angle alone, while the length of the input vector equals the reach.
    for (float reach : {0.6f, 0.05f}) {
        for (const Case& k : cases) {
            const float a = k.degrees * 3.14159265f / 180.f;
            const float r = reach * halfStick();
            // The angle runs clockwise from up, so sine gives x and cosine gives y: 90 degrees is
            // a drag to the right.
            pressAndDrag(centre, centre + Vec2(r * std::sin(a), r * std::cos(a)));
            EXPECT_EQ(MobileController::DirJostick(), k.dir) << k.degrees << " degrees at " << reach;
            EXPECT_NEAR(glm::length(MobileController::inputVector), reach, 1e-3f);
            // Released after each case, so the next press starts from an idle joystick and a
            // centred knob.
            pointer(engine::PointerPhase::Up, centre);
            frames(1);
        }
    }
}

TEST_F(ControlsTest, ADragBeyondTheBackgroundStopsTheKnobOnItsEdge) {
    const Vec2 centre(400.f, 300.f);
    pressAndDrag(centre, centre + Vec2(1000.f, 0.f));
    EXPECT_NEAR(MobileController::inputVector.x, 1.f, 1e-5f);
    EXPECT_NEAR(MobileController::inputVector.y, 0.f, 1e-5f);
    EXPECT_NEAR(knobOffset().x, halfStick(), 1e-3f);
    EXPECT_EQ(MobileController::DirJostick(), Dir::Right);

    // The offset is about 424 long. Scaling it to length 1 keeps the diagonal, about (-0.71,
    // 0.71); clamping x and y separately would give (-1, 1), which is 1.41 long.
    pointer(engine::PointerPhase::Drag, centre + Vec2(-300.f, 300.f));
    frames(1);
    EXPECT_NEAR(glm::length(MobileController::inputVector), 1.f, 1e-5f) << "diagonal: length 1, not more";
    EXPECT_NEAR(glm::length(knobOffset()), halfStick(), 1e-3f);

    pointer(engine::PointerPhase::Up, centre);
    frames(1);
    // The input vector is shared by all users of the joystick, so a value left over after the
    // release would go on steering.
    EXPECT_EQ(MobileController::inputVector, Vec2(0.f));
    EXPECT_EQ(knobOffset(), Vec2(0.f));
}

TEST_F(ControlsTest, TheIdleJoystickFallsBackToTheInputAxes) {
    engine::Input::setAxis("Horizontal", -1.f);
    frames(1);
    EXPECT_EQ(MobileController::DirJostick(), Dir::Left);
    engine::Input::setAxis("Horizontal", 0.f);
    // Half a deflection is enough to count as a direction.
    engine::Input::setAxis("Vertical", -0.5f);
    frames(1);
    EXPECT_EQ(MobileController::DirJostick(), Dir::Down);
    // A joystick that is held wins over the axes.
    pressAndDrag({400.f, 300.f}, {400.f, 400.f});
    // The Vertical axis still stands at -0.5, which by itself would give Down, so Up can only come
    // from the drag.
    EXPECT_EQ(MobileController::DirJostick(), Dir::Up);
}

TEST_F(ControlsTest, ButtonsCallTheirOperationOnThePlayer) {
    GameObject* kopai = play->find("Kopai");
    GameObject* bomb = play->find("BombButton");
    GameObject* swap = play->find("BombButton/SwitchWeapon");
    ASSERT_TRUE(kopai && bomb && swap);
    // Pins the child order: the counter comes before the switch button under the same parent.
    EXPECT_EQ(bomb->child(0)->name(), "Count");

    ASSERT_TRUE(engine::Input::click(kopai));
    EXPECT_TRUE(player->ch_anim->getBool("attak"));

    // The character has picked up nothing, so the click arrives but the request is turned down and
    // the trigger stays unset.
    ASSERT_TRUE(engine::Input::click(bomb));
    EXPECT_FALSE(player->ch_anim->getBool("setbomb")) << "nothing to place";

    // Earlier clicks may have left sounds in the trace; clearing it makes the list below hold the
    // switch alone.
    trace.clear();
    ASSERT_TRUE(engine::Input::click(swap));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Click"}) << "the switch clicks even with nothing to switch";

    // A value outside the table binds nothing.
    auto* odd = build([this] { return content::makeButton("Odd", play, content::fill(), {1, 1, 1, 1}, "", nullptr)->gameObject(); });
    // The type is set before the next frame runs, so the control already has the odd value when it
    // comes to bind its button.
    odd->addComponent<ButtonControl>()->ButtonType = static_cast<ButtonControl::MyButt>(7);
    frames(1);
    EXPECT_EQ(odd->getComponent<engine::Button>()->onClick.listenerCount(), 0u);
    // The counterpart: a button with a known type carries exactly one listener, so a click
    // triggers its operation once.
    EXPECT_EQ(kopai->getComponent<engine::Button>()->onClick.listenerCount(), 1u);
}

// The mouse held on the level steers towards the pointer: sideways to its column, or up and down
// where a climb is possible, else sideways after all.
TEST(MouseSteer, TheWayToThePointer) {
    struct Case {
        Vec2 offset;  // cells from the character's centre
        bool up, down;
        Vec2 want;
    } cases[] = {
        {{3.f, 0.2f}, false, false, {1.f, 0.f}},
        {{-0.8f, -0.4f}, false, false, {-1.f, 0.f}},
        {{0.2f, 0.1f}, true, true, {0.f, 0.f}},     // on the character: no walk
        {{0.1f, 2.f}, true, false, {0.f, 1.f}},     // above, on a ladder: up
        {{0.1f, 2.f}, false, false, {0.f, 0.f}},    // above, no ladder, on its column: nothing
        {{-1.f, 3.f}, false, true, {-1.f, 0.f}},    // above, no way up: walk left towards it
        {{0.3f, -1.5f}, false, true, {0.f, -1.f}},  // below, a ladder down
        {{0.3f, 0.4f}, true, true, {1.f, 0.f}},     // too little above to climb
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MouseSteer::SteerFor(c.offset, c.up, c.down), c.want) << c.offset.x << ", " << c.offset.y;
    }
    // On a ladder, hanging a third of a cell under the row the pointer is in: up to it first,
    // then off to the side; above it, down first.
    EXPECT_EQ(MouseSteer::SteerFor({1.f, 0.3f}, true, true, -0.3f), Vec2(0.f, 1.f));
    EXPECT_EQ(MouseSteer::SteerFor({1.f, 0.f}, true, true, -0.03f), Vec2(1.f, 0.f)) << "level enough";
    EXPECT_EQ(MouseSteer::SteerFor({-1.f, -0.2f}, true, true, 0.2f), Vec2(0.f, -1.f));
    EXPECT_EQ(MouseSteer::SteerFor({1.f, 0.3f}, false, true, -0.3f), Vec2(1.f, 0.f)) << "no way up: sideways as it can";
}

}  // namespace
}  // namespace player_test
