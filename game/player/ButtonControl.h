#pragma once
// One of the three action buttons: when the level starts it binds its button's click to one
// operation of the player character, so that every press calls it once.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ButtonControl : public engine::Behaviour {
public:
    enum class MyButt : int32_t { Kopai = 0, SetBomb = 1, SwitcWeapon = 2 };

    void start() override;

    engine::Ref<engine::GameObject> player;
    MyButt ButtonType = MyButt::Kopai;
};
