/*
 * Keeps the pressed and interactable flags in step and picks the tint from them, with disabled
 * winning over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // A press under way is dropped, so switching back on does not show the pressed tint.
    if (!on) pressed_ = false;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject() ? gameObject()->getComponent<Graphic>() : nullptr;
}

Vec4 Selectable::tint() const {
    if (!interactable_) return tints_.disabled;
    return pressed_ ? tints_.pressed : tints_.normal;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (accepts()) pressed_ = true;
}

void Selectable::onPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
