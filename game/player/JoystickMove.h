#pragma once
// The touch area around the on-screen joystick: wherever a finger goes down in the area the
// joystick jumps under it, the drags steer it, and on release it goes back home.
//
// The area's local frame must start at the screen's lower-left corner (pivot (0, 0) at the
// screen's corner) and the joystick must be its child: a press is turned into the area's units
// by the inverse of the area's rotation and scale alone, so the joystick lands under the finger
// whatever the canvas scale.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class MobileController;

class JoystickMove : public engine::Behaviour, public engine::PointerHandler {
public:
    void awake() override;

    void onPointerDown(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;

    float a = 50.f;  // half the joystick's width, in the area's units
    engine::Ref<engine::GameObject> jostik;
    engine::Vec2 initJostikPos{0.f};  // the joystick's home, world x and y

private:
    MobileController* stick() const;
};
