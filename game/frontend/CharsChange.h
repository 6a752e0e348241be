#pragma once
// The character choice, on the main menu's root object next to MenuController. The menu shows
// the chosen character's model (child i of "Chars" is character i); the panel "CharChange"
// offers the three with a header and a choose button each. All three can always be chosen.

#include <cstdint>

#include "engine/core/Component.h"

class CharsChange : public engine::Behaviour {
public:
    static constexpr const char* kButtonNames[3] = {"ButtonMiner", "ButtonMilitaryMiner", "ButtonMinerMouse"};

    // Shows only the chosen character's model and labels the three choose buttons.
    void InitChar();
    // Chooses character `charIndex` (0 to 2): stores and saves it, shows it, closes the panel.
    void TryChange(int32_t charIndex);
};
