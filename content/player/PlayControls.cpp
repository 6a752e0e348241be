// The on-screen joystick and the three action buttons of the play screen.

#include "content/player/PlayerContent.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/player/ButtonControl.h"
#include "game/player/JoystickMove.h"
#include "game/player/MobileController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Layout in the play screen's units (a 1280 x 720 reference screen).
constexpr float kJoystickSize = 220.f;
constexpr float kKnobSize = 100.f;
const Vec2 kJoystickHome{90.f, 90.f};  // lower-left corner of the joystick at rest
constexpr float kActionSize = 150.f;
constexpr float kSwitchSize = 70.f;
constexpr float kMargin = 40.f;

const Vec4 kJoystickColour{1.f, 1.f, 1.f, 0.25f};
const Vec4 kKnobColour{1.f, 1.f, 1.f, 0.6f};
const Vec4 kActionColour{0.55f, 0.38f, 0.16f, 0.9f};
const Vec4 kClear{0.f, 0.f, 0.f, 0.f};

void bind(engine::Button* button, ButtonControl::MyButt what) {
    button->gameObject()->addComponent<ButtonControl>()->ButtonType = what;
}

}  // namespace

void buildPlayControls(GameObject* playButtoms) {
    // The touch area takes the left half of the screen; its pivot sits at the screen's
    // lower-left corner, which is where the joystick's arithmetic counts from.
    engine::Image* area = makePicture("JoystickArea", playButtoms, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, kClear);
    GameObject* stick =
        makePicture("Joystick", area->gameObject(), {{0, 0}, {0, 0}, {0, 0}, kJoystickHome, {kJoystickSize, kJoystickSize}},
                    kJoystickColour)
            ->gameObject();
    stick->setTag("Joystick");
    makePicture("Knob", stick, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kKnobSize, kKnobSize}}, kKnobColour);
    stick->addComponent<MobileController>();
    area->gameObject()->addComponent<JoystickMove>();

    // Keys a desktop player would guess: Space or J digs, B or K bombs, Tab or L switches; on a
    // controller A, X and Y.
    engine::Button* dig = makeButton("Kopai", playButtoms, {{1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin}, {kActionSize, kActionSize}},
                                     kActionColour, "Dig", nullptr);
    bind(dig, ButtonControl::MyButt::Kopai);
    addKeys(dig, {{engine::Key::Space, engine::Key::J, engine::Key::PadA}, "Space", "A", {0.5f, 1.f}});

    // The bomb button shows the current kind's picture; the level controller fills it in.
    engine::Button* bomb =
        makeButton("BombButton", playButtoms,
                   {{1, 0}, {1, 0}, {1, 0}, {-2.f * kMargin - kActionSize, kMargin}, {kActionSize, kActionSize}},
                   {1.f, 1.f, 1.f, 1.f}, "", nullptr);
    bind(bomb, ButtonControl::MyButt::SetBomb);
    makeLabel("Count", bomb->gameObject(), {{1, 0}, {1, 0}, {1, 0}, {-8, 8}, {60, 40}}, "0", 30);
    engine::Button* swap = makeButton("SwitchWeapon", bomb->gameObject(),
                                      {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 10}, {kSwitchSize, kSwitchSize}}, kActionColour,
                                      "<>", nullptr);
    bind(swap, ButtonControl::MyButt::SwitcWeapon);
    addKeys(bomb, {{engine::Key::B, engine::Key::K, engine::Key::PadX}, "B", "X", {0.f, 0.f}});
    addKeys(swap, {{engine::Key::Tab, engine::Key::L, engine::Key::PadY}, "Tab", "Y", {1.f, 1.f}});
}

}  // namespace content
