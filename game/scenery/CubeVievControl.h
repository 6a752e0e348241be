#pragma once
// The look of a cell. So far it only turns grass, grass with a bomb, stone, lava and cracked
// stone to face upwards when the cell starts: their own up and down then point out of the
// level's plane, so a destroyed neighbour search along their own axes finds only the left and
// right neighbours. The materials, the scrolling lava and the broken look come with the scenery.

#include "engine/core/Component.h"

class CubeVievControl : public engine::Behaviour {
public:
    void start() override;
    // Switches a cracked-dirt cell to its broken look as it starts to collapse.
    void BrokeMe();

    // The kinds of cell that are turned face-up by their look.
    static bool TurnsFaceUp(int32_t typeCube);
};
