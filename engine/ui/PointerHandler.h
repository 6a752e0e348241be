#pragma once
// How behaviours receive pointers (the mouse, each touch finger). A behaviour that wants them
// also derives from PointerHandler:
//
//     class Knob : public engine::Behaviour, public engine::PointerHandler {
//         void onPointerDown(const engine::PointerEventData& e) override { ... }
//         void onDrag(const engine::PointerEventData& e) override { ... }
//         void onPointerUp(const engine::PointerEventData& e) override { ... }
//     };
//
// The UI system (UiSystem.h) sends a press to the top-most raycast-target graphic under the
// pointer, or rather to the nearest object at or above it that carries a PointerHandler; the
// drags and the release of that pointer go to the same object wherever the pointer goes.

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;        // the mouse is 0 (its right button kSecondaryPointer); every finger
                              // has its own id; scripted clicks -1
    Vec2 position{0.f};       // screen pixels, origin at the lower-left corner
    Vec2 pressPosition{0.f};  // where this pointer went down
    Vec2 delta{0.f};          // movement since this pointer's previous event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    // A press and release over the same object.
    virtual void onPointerClick(const PointerEventData&) {}
    // Whether the mouse's right button (kSecondaryPointer) reaches this handler at all.
    virtual bool takesSecondaryPointer() const { return false; }
};

}  // namespace engine
