// The on-screen joystick and the three action buttons of the play screen.

#include "content/player/KeyLegend.h"
#include "content/player/PlayerContent.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "game/levelctl/LevelController.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceGroup.h"
#include "engine/ui/Flash.h"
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
constexpr float kKnobSize = 90.f;
const Vec2 kJoystickHome{90.f, 90.f};  // lower-left corner of the joystick at rest
constexpr float kActionSize = 150.f;
constexpr float kSwitchSize = 70.f;
constexpr float kMargin = 40.f;

// The joystick's own rectangle takes the touches; the ring and the knob are what shows.
const Vec4 kJoystickColour{1.f, 1.f, 1.f, 0.f};
const Vec4 kKnobColour{1.f, 1.f, 1.f, 1.f};
const Vec4 kRingColour{1.f, 1.f, 1.f, 1.f};
const Vec4 kActionColour{0.55f, 0.38f, 0.16f, 0.9f};
const Vec4 kClear{0.f, 0.f, 0.f, 0.f};

void bind(engine::Button* button, ButtonControl::MyButt what) {
    button->gameObject()->addComponent<ButtonControl>()->ButtonType = what;
}

// The joystick and the action buttons are the touch screen's: another device sees the key
// legend instead, while the buttons still take their keys.
void forTouch(GameObject* o) { o->addComponent<engine::DeviceGroup>()->showWhile({engine::InputDevice::Touch}); }

}  // namespace

void buildPlayControls(GameObject* playButtoms) {
    // The touch area takes the left half of the screen; its pivot sits at the screen's
    // lower-left corner, which is where the joystick's arithmetic counts from.
    engine::Image* area = makePicture("JoystickArea", playButtoms, Place{.anchorMin = point::kBottomLeft, .anchorMax = point::kTop, .pivot = point::kBottomLeft, .size = {0, 0}}, kClear);
    GameObject* stick =
        makePicture("Joystick", area->gameObject(), pinned({.anchor = point::kBottomLeft, .offset = kJoystickHome, .size = {kJoystickSize, kJoystickSize}}),
                    kJoystickColour)
            ->gameObject();
    stick->setTag("Joystick");
    makePicture("Knob", stick, pinned({.anchor = point::kCentre, .size = {kKnobSize, kKnobSize}}), kKnobColour,
                icon::kKnob)
        ->setRaycastTarget(false);
    // The knob's centre reaches the joystick's edge at full deflection, so the ring drawn
    // around it is larger than the joystick by the knob's radius (and a little) on each side.
    // It comes after the knob, as the knob must be the first child; being a ring, it covers
    // only the knob's rim at most.
    const float ring = kJoystickSize + kKnobSize + 16.f;
    makePicture("Ring", stick, pinned({.anchor = point::kCentre, .size = {ring, ring}}), kRingColour, icon::kRing)
        ->setRaycastTarget(false);
    stick->addComponent<MobileController>();
    area->gameObject()->addComponent<JoystickMove>();

    // Keys a desktop player would guess: Space or J digs, B or K bombs, Tab or L switches; on a
    // controller A, X and Y.
    engine::Button* dig = makeButton("Kopai", playButtoms, pinned({.anchor = point::kBottomRight, .offset = {-kMargin, kMargin}, .size = {kActionSize, kActionSize}}),
                                     kActionColour, "", nullptr);
    makeIcon("Icon", dig->gameObject(), pinned({.anchor = point::kCentre, .size = {110, 110}}), icon::kDig);
    bind(dig, ButtonControl::MyButt::Kopai);
    addKeys(dig, {{engine::Key::Space, engine::Key::J, engine::Key::PadA}, {0.5f, 1.f}, {0.f, 24.f}});

    // The bomb button shows the current kind's picture; the level controller fills it in.
    engine::Button* bomb =
        makeButton(LevelController::kBombButtonChild, playButtoms,
                   pinned({.anchor = point::kBottomRight, .offset = {-2.f * kMargin - kActionSize, kMargin}, .size = {kActionSize, kActionSize}}),
                   {1.f, 1.f, 1.f, 1.f}, "", nullptr);
    bind(bomb, ButtonControl::MyButt::SetBomb);
    bomb->gameObject()->addComponent<engine::Flash>();  // says no to a bomb that cannot be placed
    // The count sits in the picture's lower right corner, which the bomb pictures leave free.
    engine::Text* count = makeLabel("Count", bomb->gameObject(), pinned({.anchor = point::kBottomRight, .offset = {-4, 4}, .size = {54, 44}}), "0", 34);
    count->setAlignment(engine::TextAnchor::MiddleRight);
    engine::Button* swap = makeButton(LevelController::kSwitchWeaponChild, bomb->gameObject(),
                                      pinned({.anchor = point::kTop, .offset = {0, 10}, .size = {kSwitchSize, kSwitchSize}, .pivot = point::kBottom}), kActionColour,
                                      "", nullptr);
    makeIcon("Icon", swap->gameObject(), fill(), icon::kSwitch);
    bind(swap, ButtonControl::MyButt::SwitcWeapon);
    addKeys(bomb, {{engine::Key::B, engine::Key::K, engine::Key::PadX}, {0.f, 0.5f}, {-26.f, 0.f}});
    addKeys(swap, {{engine::Key::Tab, engine::Key::L, engine::Key::PadY}, {1.f, 0.5f}, {44.f, 0.f}});

    for (GameObject* o : {area->gameObject(), dig->gameObject(), bomb->gameObject()}) forTouch(o);
    buildKeyLegend(playButtoms);
}

}  // namespace content
