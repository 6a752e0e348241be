/*
 * Reduces device state to two axes and small pointer numbers: sources are summed and clamped, and
 * a finger's number is its slot index plus one.
 */
#include "engine/platform/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

float applyDeadZone(float v) {
    float a = std::fabs(v);
    if (a <= kStickDeadZone) return 0.f;
    // With the dead zone at 0.2, a deflection of 0.6 gives 0.4 / 0.8 = 0.5.
    float scaled = std::min(1.f, (a - kStickDeadZone) / (1.f - kStickDeadZone));
    return v < 0 ? -scaled : scaled;
}

Vec2 combineAxes(const AxisSources& s) {
    auto side = [](bool neg, bool pos) { return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f); };
    float h = side(s.keyLeft, s.keyRight) + side(s.padLeft, s.padRight) + applyDeadZone(s.stick.x);
    float v = side(s.keyDown, s.keyUp) + side(s.padDown, s.padUp) + applyDeadZone(s.stick.y);
    return {std::clamp(h, -1.f, 1.f), std::clamp(v, -1.f, 1.f)};
}

int FingerPointers::down(int64_t finger) {
    // A repeated down for a held finger returns its number instead of filling a second slot.
    if (int p = find(finger); p >= 0) return p;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == -1) {
            slots_[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    slots_.push_back(finger);
    return static_cast<int>(slots_.size());
}

int FingerPointers::find(int64_t finger) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == finger) return static_cast<int>(i) + 1;
    }
    return -1;
}

int FingerPointers::up(int64_t finger) {
    int p = find(finger);
    // The slot is emptied, not erased, so other fingers keep their numbers.
    if (p > 0) slots_[static_cast<size_t>(p - 1)] = -1;
    return p;
}

}  // namespace engine
