#pragma once
// The look of a background tile: the backdrop square behind a cell that stays when the cell
// goes. When the tile starts it picks one of the backdrop materials Back1..Back11 (the winter
// set from level 16 on) from a list of 20 in which some appear more than once: Back1 comes up
// 4 times in 20; Back5, Back6, Back7, Back9, Back10 and Back11 2 in 20 each; Back2, Back3,
// Back4 and Back8 1 in 20 each. A tile whose renderer has two or more materials gets two: the
// pick, then Gras1. A tile never scrolls. A tile hidden behind standing cells is not drawn
// (BackdropCover.h).

#include <array>

#include "game/level/Grid.h"
#include "game/scenery/CubeVievControl.h"

class BGviev : public CubeVievControl {
public:
    static constexpr std::array<const char*, 20> kBackNames{
        "Back1", "Back1", "Back1",  "Back1",  "Back2",  "Back3", "Back4",  "Back5",  "Back6",  "Back7",
        "Back5", "Back6", "Back7",  "Back8",  "Back9",  "Back10", "Back11", "Back9", "Back10", "Back11"};

    void start() override;
    void update() override {}
    void onDestroy() override;

private:
    GridPos coverAt_;
    bool inCover_ = false;  // listed with BackdropCover
};
