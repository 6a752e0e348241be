#pragma once
// The look of a cell. When the cell starts it turns grass, grass with a bomb, stone, lava and
// cracked stone to face upwards: their own up and down then point out of the level's plane, so
// a destroyed neighbour search along their own axes finds only the left and right neighbours.
// A lava cell's texture scrolls along its vertical axis, and cracked dirt switches to its broken
// look as it starts to collapse. The random material sets come with the scenery; until then the
// cell templates give each kind one look (and cracked dirt its broken one).

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class CubeVievControl : public engine::Behaviour {
public:
    // Texture lengths per second that a scrolling look moves.
    float ScrolSpeed = 0.2f;
    // The current vertical offset of a scrolling look, kept within 0 and 1.
    float offset = 0.f;
    bool scrol = false;
    // The look cracked dirt takes as it starts to collapse; none: it keeps its look.
    std::shared_ptr<engine::Material> BrokenMaterial;

    void start() override;
    void update() override;
    // Switches a cracked-dirt cell to its broken look as it starts to collapse.
    void BrokeMe();

    // The kinds of cell that are turned face-up by their look.
    static bool TurnsFaceUp(int32_t typeCube);
    // The turn they are given: their forward (+z) onto world up (+y) by the shortest way, -90
    // degrees about x.
    static engine::Quat FaceUpTurn();
};
