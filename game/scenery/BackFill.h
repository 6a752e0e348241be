#pragma once
// Backdrop tiles for the cells a level file leaves open. Below the open-air row 0 every cell of
// the grid stands in front of its own backdrop tile, which stays when the cell is dug; where
// the file has a blank instead of a cell (a cave, a gap in the ground, the end of a short
// row), this fills in the same tile, so an open cell looks like a dug one. Once the level's
// rows are in place (FonControl::StartGenerateFon) it places one instance of the tile
// template at each such cell, under its own object; the tile brings its look (BGviev). An
// empty last row (a file that ends with a line feed) is left to the floor, which covers it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BackFill : public engine::Behaviour {
public:
    // The template of one backdrop tile, and how far behind the cells' plane it stands.
    std::string tileTemplate = "BackTile";
    float depth = 0.52f;

    void start() override;
    engine::Routine Fill();
};
