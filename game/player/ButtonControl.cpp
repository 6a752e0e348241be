/*
 * Chooses one character operation from the button's type at start and adds it as a click listener.
 * The tagged player must already exist by then, since the look-up is not repeated.
 */
#include "game/player/ButtonControl.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/player/CharContr.h"

void ButtonControl::start() {
    player = engine::findWithTag("Player");
    void (CharContr::*operation)() = nullptr;
    switch (ButtonType) {
        case MyButt::Kopai:
            operation = &CharContr::StartAnimKopai;
            break;
        case MyButt::SetBomb:
            operation = &CharContr::StartAnimSetBomb;
            break;
        case MyButt::SwitcWeapon:
            operation = &CharContr::SwapBomb;
            break;
    }
    // A ButtonType outside the three cases leaves the pointer null, and nothing is bound.
    if (!operation) return;
    engine::GameObject* p = player.get();
    auto* button = gameObject()->getComponent<engine::Button>();
    if (!p || !button) return;
    // The listener holds a weak handle: a press after the character is gone does nothing.
    engine::Ref<CharContr> character = p->getComponent<CharContr>();
    // Captures copies, because the locals are gone when a click arrives.
    button->onClick.addListener([character, operation] {
        if (CharContr* c = character.get()) (c->*operation)();
    });
}
