#pragma once
// The rate-the-game button of the main menu ("MainMenu/Reviev").

#include "engine/core/Component.h"

class Reviev : public engine::Behaviour {
public:
    // Opens the store page (the setting "store_url"; empty opens nothing), remembers that the
    // game was rated, saves, and hides the button for good.
    void RevievMe();
};
