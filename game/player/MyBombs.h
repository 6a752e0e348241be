#pragma once
// One slot of the player's bomb inventory: a kind, how many, and the button picture.

#include <cstdint>
#include <memory>

#include "engine/ui/Picture.h"
#include "game/player/TypeMine.h"

class MyBombs {
public:
    static constexpr const char* kPictureFolder = "Textures/";

    // Loads the button picture of the kind.
    MyBombs(int32_t count, TypeMine type);

    int32_t count = 0;
    TypeMine type = TypeMine::None;
    std::shared_ptr<const engine::Picture> spr;  // "Textures/" + the kind's name

    // The current kind: the one the bomb button places; None exactly when the list is empty.
    static TypeMine iUseBomb;
};
