#pragma once
// A button: a press and release over it (or a scripted click) calls the click listeners once.
//
//     button->onClick.addListener([this] { StartAnimKopai(); });

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void onPointerClick(const PointerEventData&) override {
        if (accepts()) onClick.invoke();
    }
};

}  // namespace engine
