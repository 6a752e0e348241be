#pragma once
// Walking with the mouse: while the mouse button is held down on the level (where no widget
// takes the press: the touch controls are hidden while the mouse is in use), the character
// walks towards the pointer, as if the joystick were pushed that way. Left or right of the
// character it walks to the pointer's column and stops there; above or below it, where a
// ladder is in reach, it climbs. On a ladder it may hang between two rows: before it walks off
// sideways it climbs level with the row the pointer is in, as the floor there asks. The direction goes to the joystick's input, so the character
// moves by the rules of the joystick; fingers are left to the joystick itself.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class MouseSteer : public engine::Behaviour, public engine::PointerHandler {
public:
    // The pointer is on the character's column within this many cells: no walking.
    static constexpr float kWalkDeadZone = 0.25f;
    // ... and above or below its centre by more than this: a climb, where there is a ladder.
    static constexpr float kClimbFrom = 0.5f;
    // On a ladder, this close to the pointer's row (in cells) counts as level with it.
    static constexpr float kLevelWith = 0.06f;

    void awake() override;
    void update() override;
    void onPointerDown(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;

    // The direction to steer for a pointer `offset` cells from the character's centre (x to the
    // right, y up), given whether it could climb up or down there and, on a ladder, how far the
    // character stands above the middle of the pointer's row (`aboveRow`, cells; 0 off a
    // ladder): (-1|0|1, -1|0|1).
    static engine::Vec2 SteerFor(engine::Vec2 offset, bool canClimbUp, bool canClimbDown, float aboveRow = 0.f);

private:
    void steer();
    void release();

    engine::Ref<engine::GameObject> player;
    bool held_ = false;
    engine::Vec2 at_{0.f};  // the pointer, screen pixels
    uint64_t lastFrame_ = 0;
};
