#pragma once
// The on-screen joystick: turns drags over its background picture into an input vector and,
// through DirJostick, into one of five step directions that the player reads every frame.
//
// The background's local origin must be its lower-left corner (pivot (0, 0)) and the knob, its
// first child, must be anchored at the background's centre: a drag at the lower-left corner
// reads (-1, -1), at the centre (0, 0), at the upper-right corner (1, 1). There is no dead
// zone. While the joystick is idle, DirJostick reads the input axes "Horizontal" and "Vertical"
// instead, so the keyboard and a gamepad steer too.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

class MobileController : public engine::Behaviour, public engine::PointerHandler {
public:
    // Step directions; the enemies use the same values for their moves.
    enum class Dirrects : int32_t { None = 0, Up = 1, Left = 2, Right = 3, Down = 4 };

    // Up takes every direction at most this many degrees from straight up; Down every
    // direction at least kDownFrom degrees from it. Left and right share the rest.
    static constexpr float kUpTo = 60.f;
    static constexpr float kDownFrom = 120.f;

    void awake() override;

    void onPointerDown(const engine::PointerEventData&) override {}
    void onDrag(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;

    // The direction the player asks for this frame.
    static Dirrects DirJostick();

    engine::Ref<engine::Image> joystickBG;
    engine::Ref<engine::Image> joystick;
    // The joystick's input, each component -1 to 1, length at most 1; (0, 0) while idle.
    static engine::Vec2 inputVector;

private:
    void centreKnob();
};
