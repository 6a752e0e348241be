#pragma once
// A level file dropped on the window plays it: the behaviour on the root of every scene a
// player may drop a file on (the main menu, the level workshop, the level scene). The file is
// read at once and played from its text (PlayedLevel::Kind::Dropped) under its file's name;
// leaving it goes back to the scene it was dropped on (the main menu from a level). A file
// that is no level shows the level scene's notice with what is wrong, as any level would.

#include <cstdint>

#include "engine/core/Component.h"

class DroppedLevel : public engine::Behaviour {
public:
    // Where leaving the dropped level goes.
    int32_t returnScene = 1;
    void update() override;
};
