// The on-screen joystick and the three action buttons of the play screen.

#include "content/player/PlayerContent.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/levelctl/LevelController.h"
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
    engine::Image* area = makePicture("JoystickArea", playButtoms, Place{.anchorMin = point::kBottomLeft, .anchorMax = {0.5f, 1.f}, .pivot = point::kBottomLeft, .size = {0, 0}}, kClear);
    GameObject* stick =
        makePicture("Joystick", area->gameObject(), pinned({.anchor = point::kBottomLeft, .offset = kJoystickHome, .size = {kJoystickSize, kJoystickSize}}),
                    kJoystickColour)
            ->gameObject();
    stick->setTag("Joystick");
    makePicture("Knob", stick, pinned({.anchor = point::kCentre, .size = {kKnobSize, kKnobSize}}), kKnobColour);
    stick->addComponent<MobileController>();
    area->gameObject()->addComponent<JoystickMove>();

    bind(makeButton("Kopai", playButtoms, pinned({.anchor = point::kBottomRight, .offset = {-kMargin, kMargin}, .size = {kActionSize, kActionSize}}),
                    kActionColour, "Dig", nullptr),
         ButtonControl::MyButt::Kopai);

    // The bomb button shows the current kind's picture; the level controller fills it in.
    engine::Button* bomb =
        makeButton(LevelController::kBombButtonChild, playButtoms,
                   pinned({.anchor = point::kBottomRight, .offset = {-2.f * kMargin - kActionSize, kMargin}, .size = {kActionSize, kActionSize}}),
                   {1.f, 1.f, 1.f, 1.f}, "", nullptr);
    bind(bomb, ButtonControl::MyButt::SetBomb);
    makeLabel("Count", bomb->gameObject(), pinned({.anchor = point::kBottomRight, .offset = {-8, 8}, .size = {60, 40}}), "0", 30);
    bind(makeButton(LevelController::kSwitchWeaponChild, bomb->gameObject(), pinned({.anchor = point::kTop, .offset = {0, 10}, .size = {kSwitchSize, kSwitchSize}, .pivot = point::kBottom}),
                    kActionColour, "<>", nullptr),
         ButtonControl::MyButt::SwitcWeapon);
}

}  // namespace content
