#pragma once
// The base of widgets the player operates (buttons, sliders, toggles): an interactable flag,
// the pressed state, and the tint the renderer applies to the target graphic for that state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    struct Tints {
        Vec4 normal{1.f};
        Vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
        Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }

    // The graphic that shows the state; the Graphic on the same object unless set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }
    const Tints& tints() const { return tints_; }
    void setTints(const Tints& t) { tints_ = t; }
    // The tint for the current state.
    Vec4 tint() const;

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;

protected:
    void onDisable() override { pressed_ = false; }
    // Takes input: interactable, enabled and on an active object.
    bool accepts() const { return interactable_ && isActiveAndEnabled(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    Tints tints_;
};

}  // namespace engine
