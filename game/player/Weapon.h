#pragma once
// A bomb pickup lying in the level: the player who touches it takes one bomb of its kind, and
// the pickup's holder goes. It sits on a child of the holder that its cell releases.

#include "engine/core/Component.h"
#include "game/player/TypeMine.h"

class Weapon : public engine::Behaviour {
public:
    static constexpr int kBombsPerPickup = 1;

    void onTriggerEnter(engine::Collider& other) override;

    TypeMine typeOfBomb = TypeMine::JustBomb;
};
