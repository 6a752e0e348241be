/*
 * Makes a whole touch area work the joystick: a press moves the stick to the finger, drags are
 * passed on to its MobileController, and a release sends it home. The home position is recorded
 * once at creation, before a press can move the stick.
 */
#include "game/player/JoystickMove.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/MobileController.h"

void JoystickMove::awake() {
    jostik = engine::findWithTag("Joystick");
    engine::GameObject* j = jostik.get();
    if (!j) return;
    const engine::Vec3 home = j->position();
    initJostikPos = engine::Vec2(home.x, home.y);
    if (auto* picture = j->getComponent<engine::Image>()) {
        // Half the picture's width, used as the offset on both axes when a press places the stick.
        a = 0.5f * picture->rectTransform()->rect().size.x;
    }
}

MobileController* JoystickMove::stick() const {
    engine::GameObject* j = jostik.get();
    return j ? j->getComponent<MobileController>() : nullptr;
}

void JoystickMove::onPointerDown(const engine::PointerEventData& e) {
    engine::GameObject* j = jostik.get();
    if (!j) return;
    // A direction, not a point: the area's own position is not taken away.
    const engine::Vec3 p = gameObject()->inverseTransformVector(engine::Vec3(e.position, 0.f));
    // With a picture 200 wide, a press at (300, 250) in the area's frame puts the stick at (200,
    // 150).
    j->setLocalPosition(engine::Vec3(p.x - a, p.y - a, p.z));
}

void JoystickMove::onDrag(const engine::PointerEventData& e) {
    if (MobileController* m = stick()) m->onDrag(e);
}

void JoystickMove::onPointerUp(const engine::PointerEventData& e) {
    if (engine::GameObject* j = jostik.get()) {
        // Home was read as a world position, so it is restored as one, unlike the local position
        // set on a press.
        j->setPosition(engine::Vec3(initJostikPos.x, initJostikPos.y, 0.f));
    }
    if (MobileController* m = stick()) m->onPointerUp(e);
}
