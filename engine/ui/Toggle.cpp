/*
 * Flips on each accepted click and updates the check mark before the listeners hear of the change,
 * so they see the new state.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setCheckmark(Graphic* g) {
    checkmark_ = g;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = checkmark_.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (accepts()) setIsOn(!isOn_);
}

}  // namespace engine
