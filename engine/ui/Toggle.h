#pragma once
// A switch that a click turns on or off. Its check mark graphic (when set) is enabled exactly
// while the toggle is on.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Calls the listeners when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Graphic* checkmark() const { return checkmark_.get(); }
    void setCheckmark(Graphic* g);

    void onPointerClick(const PointerEventData&) override;

private:
    void showState();

    bool isOn_ = true;
    Ref<Graphic> checkmark_;
};

}  // namespace engine
