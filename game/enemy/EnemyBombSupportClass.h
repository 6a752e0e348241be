#pragma once
// The blast volume of a bomb enemy, on its child "bombForScript". The box is switched off until
// the explosion opens it for one physics step; everything it then meets is hit once: the player
// dies, a cell is offered for destruction as by a bomb (cracked stone resists), an enemy dies
// (a bomb enemy's death lights its own fuse).

#include "engine/core/Component.h"

class EnemyBombSupportClass : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
