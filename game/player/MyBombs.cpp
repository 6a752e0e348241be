/*
 * Builds an inventory slot, fetching its picture by the kind's name, and defines the current kind
 * shared by all slots.
 */
#include "game/player/MyBombs.h"

#include <string>

#include "engine/core/Registry.h"

TypeMine MyBombs::iUseBomb = TypeMine::None;

MyBombs::MyBombs(int32_t count, TypeMine type)
    : count(count),
      type(type),
      spr(engine::Registry::get<engine::Picture>(std::string(kPictureFolder) + typeMineName(type))) {}
