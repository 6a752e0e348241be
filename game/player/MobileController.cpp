/*
 * Converts a drag point into a vector of length at most 1 that is shared by the whole class, moves
 * the knob to match, and sorts that vector into step directions. awake must run first, since it
 * finds the two images that the drag and release handlers use. A release zeroes the vector, which
 * lets DirJostick fall back to the input axes.
 */
#include "game/player/MobileController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

engine::Vec2 MobileController::inputVector{0.f};

void MobileController::awake() {
    joystickBG = gameObject()->getComponent<engine::Image>();
    engine::GameObject* knob = gameObject()->childCount() > 0 ? gameObject()->child(0) : nullptr;
    joystick = knob ? knob->getComponent<engine::Image>() : nullptr;
    inputVector = engine::Vec2(0.f);
    centreKnob();
}

void MobileController::centreKnob() {
    if (engine::Image* knob = joystick.get()) {
        knob->rectTransform()->setAnchoredPosition(engine::Vec2(0.f));
    }
}

void MobileController::onDrag(const engine::PointerEventData& e) {
    engine::Image* bg = joystickBG.get();
    if (!bg) return;
    engine::RectTransform* rect = bg->rectTransform();
    engine::Vec2 p;
    // A point that cannot be brought onto the background's plane leaves the input as it was.
    if (!rect->screenPointToLocalPoint(e.position, p)) return;
    const engine::Vec2 size = rect->size();
    // On a 200 by 200 background, a touch at (150, 100) gives (0.75, 0.5), then an input of (0.5,
    // 0), and the knob sits at (50, 0).
    p = engine::Vec2(p.x / size.x, p.y / size.y);
    inputVector = engine::Vec2(2.f * p.x - 1.f, 2.f * p.y - 1.f);
    // Drags beyond the unit circle keep their direction but lose the excess: (1, 1) becomes about
    // (0.71, 0.71).
    if (glm::length(inputVector) > 1.f) inputVector = glm::normalize(inputVector);
    if (engine::Image* knob = joystick.get()) {
        knob->rectTransform()->setAnchoredPosition(
            engine::Vec2(inputVector.x * size.x * 0.5f, inputVector.y * size.y * 0.5f));
    }
}

void MobileController::onPointerUp(const engine::PointerEventData&) {
    inputVector = engine::Vec2(0.f);
    centreKnob();
}

MobileController::Dirrects MobileController::DirJostick() {
    engine::Vec2 hv = inputVector;
    if (engine::approximatelyEqual(hv, engine::Vec2(0.f))) {
        hv = engine::Vec2(engine::Input::getAxis("Horizontal"), engine::Input::getAxis("Vertical"));
    }
    if (engine::approximatelyEqual(hv, engine::Vec2(0.f))) return Dirrects::None;
    // The zero test above keeps this division valid, and the clamp stops rounding from handing
    // acos a value outside its domain. An input of (1, 1) gives 45 degrees, so Up; (1, 0) gives
    // 90, and the sign of x then picks Right.
    const float cosine = std::clamp(hv.y / glm::length(hv), -1.f, 1.f);
    const float theta = std::acos(cosine) * kDegreesPerRadian;
    if (theta <= kUpTo) return Dirrects::Up;
    if (theta >= kDownFrom) return Dirrects::Down;
    return hv.x > 0.f ? Dirrects::Right : Dirrects::Left;
}
