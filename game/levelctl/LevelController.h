#pragma once
// The controller of one level. Only the class-level gold count lives here so far; the rest of
// the controller comes with the level loop.

#include <cstdint>

#include "engine/core/Component.h"

class LevelController : public engine::Behaviour {
public:
    // Gold pieces still to collect: 0 at each level start, +1 for each gold cell as it starts,
    // -1 for each collected piece.
    static int32_t GoldNeed;
};
