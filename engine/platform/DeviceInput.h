#pragma once
// The rules by which the desktop's devices become the game's input, apart from SDL so they
// can be tested: how keyboard, d-pad and stick make the two axes, and how touch fingers get
// pointer numbers.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the devices hold at one moment. Stick values are -1..1 with +y up.
struct AxisSources {
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false;  // arrows, WASD
    bool padLeft = false, padRight = false, padUp = false, padDown = false;  // d-pad
    Vec2 stick{0.f};                                                         // left stick
};

// The stick's dead zone: smaller deflections read as 0, larger ones are rescaled to start
// from 0 there, so the axis moves smoothly from rest.
constexpr float kStickDeadZone = 0.2f;
float applyDeadZone(float v);

// "Horizontal" (x, +1 right) and "Vertical" (y, +1 up): the sum of the devices, each side
// clamped to -1..1. Opposite keys held together cancel out.
Vec2 combineAxes(const AxisSources& s);

// Touch fingers as pointers: the mouse is pointer 0; each finger that goes down takes the
// lowest free number from 1 up and keeps it until it lifts.
class FingerPointers {
public:
    int down(int64_t finger);
    // The finger's number, or -1 if it is not down.
    int find(int64_t finger) const;
    // Frees the finger's number; returns it (or -1).
    int up(int64_t finger);

private:
    std::vector<int64_t> slots_;  // slots_[i] holds the finger of pointer i + 1, or -1
};

}  // namespace engine
