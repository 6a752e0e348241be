#include "game/player/MouseSteer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/player/CharContr.h"
#include "game/player/MobileController.h"

void MouseSteer::awake() { player = engine::findWithTag("Player"); }

engine::Vec2 MouseSteer::SteerFor(engine::Vec2 offset, bool canClimbUp, bool canClimbDown, float aboveRow) {
    // A climb only where one is possible, else the pointer above a ladder's top would stop the
    // walk towards it.
    const bool vertical = std::abs(offset.y) > kClimbFrom && std::abs(offset.y) > std::abs(offset.x);
    if (vertical && (offset.y > 0.f ? canClimbUp : canClimbDown)) return {0.f, offset.y > 0.f ? 1.f : -1.f};
    if (std::abs(offset.x) <= kWalkDeadZone) return engine::Vec2(0.f);
    // Level with the row first, where the ladder lets it climb there.
    if (aboveRow < -kLevelWith && canClimbUp) return {0.f, 1.f};
    if (aboveRow > kLevelWith && canClimbDown) return {0.f, -1.f};
    return {offset.x > 0.f ? 1.f : -1.f, 0.f};
}

void MouseSteer::onPointerDown(const engine::PointerEventData& e) {
    if (engine::pointerDevice(e.pointerId) != engine::InputDevice::Mouse) return;
    held_ = true;
    at_ = e.position;
    lastFrame_ = engine::Engine::get().frameCount() - 1;  // the press is this frame's
    steer();
}

void MouseSteer::onDrag(const engine::PointerEventData& e) {
    if (!held_ || engine::pointerDevice(e.pointerId) != engine::InputDevice::Mouse) return;
    at_ = e.position;
    steer();
}

void MouseSteer::onPointerUp(const engine::PointerEventData& e) {
    if (engine::pointerDevice(e.pointerId) == engine::InputDevice::Mouse) release();
}

// The character keeps moving while the pointer stands still, so the way is found every frame.
// A frame without an update means the play screen was away (a menu): the release of the button
// went to nobody then, so the walk ends.
void MouseSteer::update() {
    const uint64_t frame = engine::Engine::get().frameCount();
    if (frame != lastFrame_ + 1) release();
    lastFrame_ = frame;
    if (held_) steer();
}

void MouseSteer::release() {
    if (!held_) return;
    held_ = false;
    MobileController::inputVector = engine::Vec2(0.f);
}

void MouseSteer::steer() {
    engine::GameObject* p = player.get();
    engine::Camera* camera = engine::Camera::main();
    if (!p || !camera) return;
    const engine::Vec3 centre = p->position();
    const engine::Vec3 here = camera->worldToScreenPoint(centre);
    const engine::Vec3 oneRight = camera->worldToScreenPoint(centre + engine::Vec3(1.f, 0.f, 0.f));
    const float cell = oneRight.x - here.x;
    if (here.z <= 0.f || cell <= 0.f) return;
    const engine::Vec2 offset = (at_ - engine::Vec2(here)) / cell;
    auto* c = p->getComponent<CharContr>();
    const bool climbUp = c && c->CanClimb(MobileController::Dirrects::Up);
    const bool climbDown = c && c->CanClimb(MobileController::Dirrects::Down);
    // Rows' middles lie at whole heights; on a ladder, how far the character is above the
    // pointer's row.
    const float aboveRow = c && c->CollisionWithStairs >= 1 ? centre.y - std::round(centre.y + offset.y) : 0.f;
    MobileController::inputVector = SteerFor(offset, climbUp, climbDown, aboveRow);
}
