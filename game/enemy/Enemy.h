#pragma once
// The walking enemy. Only its class-level count lives here so far; the enemy's behaviour comes
// with the enemies.

#include <cstdint>

#include "engine/core/Component.h"

class Enemy : public engine::Behaviour {
public:
    // 1 plus the number of enemies that have started and are not yet gone; the level controller
    // sets it to 1 at each level start, and every path search sizes its per-frame work by it.
    static int32_t EnemyCount;
};
