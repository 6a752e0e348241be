#pragma once
// The look of a cell. When the cell starts it turns grass, grass with a bomb, stone, lava and
// cracked stone to face upwards: their own up and down then point out of the level's plane, so
// a destroyed neighbour search along their own axes finds only the left and right neighbours.
// A lava cell's texture scrolls along its vertical axis. The random material sets and the
// broken look come with the scenery; until then the cell templates give each kind one look.

#include <cstdint>

#include "engine/core/Component.h"

class CubeVievControl : public engine::Behaviour {
public:
    // Texture lengths per second that a scrolling look moves.
    float ScrolSpeed = 0.2f;
    // The current vertical offset of a scrolling look, kept within 0 and 1.
    float offset = 0.f;
    bool scrol = false;

    void start() override;
    void update() override;
    // Switches a cracked-dirt cell to its broken look as it starts to collapse.
    void BrokeMe();

    // The kinds of cell that are turned face-up by their look.
    static bool TurnsFaceUp(int32_t typeCube);
};
